/*
 * Runs an operation again and again with a fault that begins one client call later each time,
 * until the operation ends before the fault can begin. Each test hands Loop a Round: prepare sets
 * up the work unit without a fault, attempt acts under it, and check runs after it is lifted and
 * compares what the user was told with what the cloud and the document hold. Several checks then
 * repeat a failed operation, to show that the fault left nothing in its way.
 */
#include "Soundness.h"

#include <os/DiskSpace.h>
#include <rox/IJobManager.h>
#include <tund/ILinkDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/VeskRoxUtils.h>
#include <yel/ILevel.h>

#include <atomic>

namespace journeys {
namespace {

using namespace support;
using rox::Faults;

struct Fault
{
    const char* name;
    void (*begin)();
};

// All but the first last to the end of the round, so that they also meet what tidies up.
const Fault faults[] = {
    {"OneNetworkError", [] { Faults::FailCall(1, rox::ErrorCode::Network()); }},
    {"NetworkGone", [] { Faults::FailAll(rox::ErrorCode::Network()); }},
    {"SessionExpired", Faults::ExpireSession},
    {"DiskFull", [] { Faults::SetDiskFull(true); }},
    // A nearly empty disk of 64 MiB: below the low-disk state, with room for all that is written.
    {"LittleSpace", [] { os::OverrideFreeDiskSpace(60 << 20); }},
};

constexpr wchar_t Edit[] = L"新管段";

class FaultLoop : public AddinTest, public testing::WithParamInterface<Fault>
{
protected:
    struct Round
    {
        std::function<void()> prepare;
        std::function<bool()> attempt;             ///< True when the user was told that it worked.
        std::function<void(bool announced)> check; ///< Runs when the fault is over.
    };

    /// Has the fault begin at the client's first call, then at its second, until the attempt needs no more.
    void Loop(const Round& round)
    {
        prompts.AnswerOthersWith({"提交", "打开本地版本", "确定"});
        // An attempt of 7 calls runs 8 times: the fault begins at call 1 to 7, and in the eighth
        // round it never begins, so the attempt has to succeed and the loop returns.
        for (int call = 1; !HasFailure(); ++call) {
            SCOPED_TRACE(testing::Message() << "The fault began at call " << call);
            round.prepare();
            record.Clear();

            // Atomic, since the call that sets it may come from another thread.
            std::atomic<bool> began = false;
            // Armed after prepare, so setting up never meets the fault.
            Faults::AtCall(call, [&] {
                began = true;
                GetParam().begin();
            });
            const size_t promptsBefore = prompts.Seen().size();
            const bool announced = Attempt(round);
            // The checks call the client themselves, so the fault has to end before them.
            EndFault();
            ExpectNoFailureShown(announced, promptsBefore);

            // Asked here and again after CloseAll: a lock in the cloud may not outlive the
            // document that holds it.
            ExpectNoLockWithoutDocument(unit);
            EXPECT_FALSE(HasDocument() && Document().HasOpenTransaction());
            round.check(announced);
            ExpectEveryVersionOpens(unit);
            CloseAll();
            ExpectNoLockWithoutDocument(unit);
            if (!began) {
                EXPECT_TRUE(announced) << "It fails without a fault";
                EXPECT_GT(call, 1) << "It never called the client";
                return;
            }
        }
    }

    /// What the user was told worked was not also shown as a failure.
    void ExpectNoFailureShown(bool announced, size_t promptsBefore) const
    {
        for (size_t index = promptsBefore; announced && index < prompts.Seen().size(); ++index)
            EXPECT_FALSE(prompts.Seen()[index].text.contains("失败")) << prompts.Seen()[index].text.toStdString();
    }

    void AddCopyOfPipes() { unit = AddWorkUnit(rox::admin::GetVersions(demo::Pipes).back().bytes); }

    bool Open() { return page.Open(unit) == replies::Ok; }
    static void CloseAll() { tund::IDocumentManager::Get()->CloseAllDocuments(); }
    bool WasTold(const QString& text) const { return !record.notices.filter(text).isEmpty(); }

    void ExpectShownForEditing() const
    {
        EXPECT_TRUE(tund::IUiDocumentViewManager::Get()->GetCurrentUiView());
        EXPECT_FALSE(Document().IsReadOnly());
        EXPECT_EQ(rox::admin::HolderOf(unit), demo::Designer1);
    }

    /// Saving and publishing announce that the work was handed over. Its job tells whether it arrived.
    void LoopUpload(bool publish)
    {
        // One work unit for all rounds, since each further one in the transfer list costs a further call.
        unit = demo::Pipes;
        // Grows by one Edit per round, so that the name sought is new each time, although the unit
        // still holds the components of earlier rounds.
        std::wstring edit;
        size_t versionsBefore = 0;
        size_t jobsBefore = 0;
        const auto prepare = [&] {
            ASSERT_TRUE(Open());
            edit += Edit;
            AddComponent(Document(), edit);
            versionsBefore = rox::admin::GetVersions(unit).size();
            jobsBefore = Jobs().size();
        };
        const auto upload = [&] {
            publish ? page.Publish() : page.Save();
            return WasTold("数据处理完成");
        };
        const auto check = [&](bool announced) {
            const std::vector<rox::admin::Version> versions = rox::admin::GetVersions(unit);
            const bool arrived = FindByName(*CloudDocument(unit), edit);
            const bool hasJob = Jobs().size() > jobsBefore;
            EXPECT_EQ(versions.size(), versionsBefore + arrived);
            EXPECT_TRUE(!arrived || versions.back().publish == publish);
            // A finished job and an arrived edit have to go together. hasJob also guards back()
            // against an empty list.
            EXPECT_EQ(hasJob && Jobs().back()->GetJobState() == rox::JobState::Finished, arrived);
            // An announced save may still fail to arrive, as long as a job shows it. What may not
            // happen is an announcement without a job, or an arrival without an announcement.
            EXPECT_TRUE(hasJob || !announced) << "A save that failed was announced";
            EXPECT_TRUE(announced || !arrived) << "A save that arrived was never announced";

            // Without a job, the document has to know that it is unsaved. With one, the user may close it.
            ASSERT_TRUE(FindByName(Document(), edit));
            if (!hasJob) {
                EXPECT_TRUE(Document().IsModified());
                EXPECT_TRUE(upload() && WaitForJobs());
            }
            CloseAll();
            // Even if the job failed and nothing arrived, the edit has to be there when the unit
            // is opened again.
            ASSERT_TRUE(Open());
            EXPECT_TRUE(FindByName(Document(), edit));
        };
        Loop({prepare, upload, check});
    }

    QString unit; ///< The one that the round works on.

private:
    /// The jobs' calls come last, so that a number names the same call in each run.
    static bool Attempt(const Round& round)
    {
        // Jobs are held until the attempt returns, then run with the fault still armed, so a later
        // call number strikes during the transfer.
        Faults::HoldJobs(true);
        const bool announced = round.attempt();
        Faults::HoldJobs(false);
        EXPECT_TRUE(WaitForJobs());
        return announced;
    }

    void EndFault()
    {
        Faults::Clear();
        // Asks the client whether the session is still valid, and logs in again if the fault ended
        // it.
        if (StatusOf(page.Send("getaccesstoken")) != "ok")
            LogIn();
    }

    static std::vector<std::shared_ptr<rox::IJobEntity>> Jobs()
    {
        std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
        rox::IJobManager::Get()->GetAllJobs(jobs);
        return jobs;
    }
};

// With the empty prefix the tests are called FaultLoop.Save/DiskFull and so on.
INSTANTIATE_TEST_SUITE_P(, FaultLoop, testing::ValuesIn(faults), [](const auto& info) { return info.param.name; });

TEST_P(FaultLoop, OpenWithUnsentWork)
{
    const auto prepare = [&] {
        AddCopyOfPipes();
        const auto cached = rox::IDataset::Create(unit.toStdString());
        rox::ErrorCode error;
        const auto document = tund::IDocument::FromBytes(cached->LoadLatest(error).value().bytes);
        AddComponent(*document, Edit);
        // Puts the edit in the local copy only, so the cloud still has one version when the
        // attempt opens the unit.
        ASSERT_TRUE(cached->WriteLocalCopy(document->ToBytes(), error));
    };
    const auto check = [&](bool announced) {
        if (announced)
            ExpectShownForEditing();
        // Without an announcement there may be no document, so that is tested first. If the fault
        // led to a document without the edit, opening again has to show it: the unsent work may
        // not be lost.
        if (!announced || !FindByName(Document(), Edit)) {
            ASSERT_TRUE(Open());
        }
        EXPECT_TRUE(FindByName(Document(), Edit) && Document().IsModified());
        EXPECT_EQ(rox::admin::GetVersions(unit).size(), 1u);
    };
    Loop({prepare, [&] { return Open(); }, check});
}

TEST_P(FaultLoop, FirstOpen)
{
    const auto check = [&](bool announced) {
        ASSERT_TRUE(announced || Open());
        ExpectShownForEditing();
        const auto* configs = vesk::ICollaborationProjectConfigs::Get(&Document());
        EXPECT_TRUE(configs && configs->GetLevelConfigSet() && configs->GetCoordinateConfig());
        EXPECT_TRUE(FindByName<yel::ILevel>(Document(), L"2F结构"));
        EXPECT_EQ(rox::admin::GetBuildingsOf(unit), QStringList{demo::Building1});
        // Still 1 although each round opens a new unit and a failed one opens twice: the
        // building's level set is created once.
        EXPECT_EQ(rox::admin::GetConfig(demo::Building1, rox::ConfigType::LevelSet).value().version, 1);
    };
    Loop({[&] { unit = AddWorkUnit(); }, [&] { return Open(); }, check});
}

TEST_P(FaultLoop, Save)
{
    LoopUpload(/*publish=*/false);
}

TEST_P(FaultLoop, Publish)
{
    LoopUpload(/*publish=*/true);
}

TEST_P(FaultLoop, Close)
{
    const auto prepare = [&] {
        AddCopyOfPipes();
        ASSERT_TRUE(Open());
    };
    const auto close = [] {
        Run(L"veskCloseDatasetCommand");
        return !HasDocument();
    };
    // Closing has no excuse: it has to succeed whichever call the fault begins at.
    Loop({prepare, close, [](bool closed) { EXPECT_TRUE(closed); }});
}

TEST_P(FaultLoop, LinkUpdate)
{
    const auto prepare = [&] {
        AddCopyOfPipes();
        ASSERT_TRUE(Open());
        AddComponent(Document(), Edit);
        ASSERT_EQ(page.Send("linkworkunit", LinkArguments(demo::Architecture, 1)), replies::Ok);
    };
    const auto update = [&] {
        const QString reply = page.Send("updatelinkedworkunit", {{"datasetid", demo::Architecture}, {"version", 2}});
        // The reply to the page and the notice to the user have to agree.
        EXPECT_EQ(WasTold("更新成功"), reply == replies::Ok);
        return reply == replies::Ok;
    };
    const auto check = [&](bool announced) {
        const auto* type =
            vesk::VeskRoxUtils::GetLinkDocumentTypeByDatasetId(&Document(), demo::Architecture.toStdWString());
        ASSERT_TRUE(type);
        // All or nothing: version 2 with the new wall and without the old, or version 1 the other
        // way round. FindByName has to match whole names here, as the new name contains the old
        // one.
        EXPECT_EQ(type->GetDatasetVersion(), announced ? 2 : 1);
        EXPECT_EQ(FindByName(Document(), L"新隔墙") != nullptr, announced);
        EXPECT_EQ(FindByName(Document(), L"隔墙") == nullptr, announced);
        EXPECT_TRUE(FindByName(Document(), Edit) && Document().IsModified());
        EXPECT_TRUE(announced || update());
    };
    Loop({prepare, update, check});
}

TEST_P(FaultLoop, LevelUpload)
{
    const auto cloudLevels = [] { return rox::admin::GetConfig(demo::Building1, rox::ConfigType::LevelSet).value(); };
    rox::ProjectItemConfig before;
    std::wstring name;
    const auto prepare = [&] {
        unit = AddWorkUnit();
        ASSERT_TRUE(Open());
        before = cloudLevels();
        // The building's level set is shared by the rounds and its version rises with each upload,
        // so it gives each round its own name and height: version 1 gives 夹层1 at 10,000, version 2
        // gives 夹层2 at 20,000.
        name = L"夹层" + std::to_wstring(before.version);
        const auto transaction = tund::IUserTransaction::Create(&Document(), L"添加标高");
        yel::LevelUtils::CreateLevelWithPlanView(&Document(), name, 10'000 * before.version);
        ASSERT_TRUE(transaction->Commit());
    };
    const auto upload = [&] {
        Run(L"veskUploadCollaborationLevelCommand");
        return WasTold("标高上传成功");
    };
    const auto check = [&](bool announced) {
        const bool arrived = cloudLevels().content.find(name) != std::wstring::npos;
        EXPECT_TRUE(arrived || (!announced && cloudLevels().content == before.content));
        EXPECT_EQ(cloudLevels().version, before.version + arrived);
        // The document takes the new version only with the announcement. If the upload arrived but
        // its answer was lost, the cloud is one ahead.
        EXPECT_EQ(vesk::ICollaborationProjectConfigs::Get(&Document())->GetLevelConfigSet()->GetVersion(),
                  before.version + announced);
        EXPECT_TRUE(FindByName<yel::ILevel>(Document(), name) && Document().IsModified());
        // Uploading again when nothing arrived also lets the next round find a higher version.
        EXPECT_TRUE(arrived || upload());
    };
    Loop({prepare, upload, check});
}

} // namespace
} // namespace journeys
