#include <support/Demo.h>
#include <support/Figure.h>
#include <support/LinkedAddin.h>
#include <support/Models.h>
#include <support/Page.h>
#include <support/Running.h>
#include <support/Sandbox.h>

#include <os/Paths.h>
#include <rox/Admin.h>
#include <rox/Faults.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IOwedWork.h>
#include <tund/ICommandManager.h>
#include <tund/IDocumentManager.h>
#include <tund/IUiDocumentViewManager.h>

#include <QTest>

namespace {

using namespace support;

constexpr int Elements = 100'000;
constexpr int Rounds = 15;

/// As much owed work as the journal takes for one account and store.
constexpr int OwedWorks = 1000;

/// A person sees an edit before saving it, so painting it is no part of either save.
void PaintWhatIsPending()
{
    for (int turn = 0; turn < 5; ++turn)
        QTest::qWait(20);
}

/// The host, with the same large content as the demo's pipes and as a local file.
class LargeWorkUnit
{
public:
    LargeWorkUnit()
    {
        Sandbox::FillStore();
        rox::admin::Version version = rox::admin::GetVersions(demo::Pipes).back();
        const auto document = tund::IDocument::FromBytes(version.bytes);
        AddComponents(*document, Elements);
        version.bytes = document->ToBytes();
        rox::admin::PutVersion(demo::Pipes, version);
        bench::Require(document->WriteFile(m_path), "writing the local file");

        UseBlankPage(os::HomeDirectory());
        m_application = StartHost();
        bench::Require(LogIn(demo::Designer1, demo::Password), "the login");
    }

    tund::IDocument* OpenFromCloud()
    {
        bench::Require(m_page.Open(demo::Pipes) == replies::Ok, "opening the work unit");
        return Current();
    }

    tund::IDocument* OpenFile() const
    {
        tund::ICommandManager::Get()->SendCommand(L"joOpenProjectCmd", {{L"filepath", m_path}});
        bench::Require(Current(), "opening the file");
        return Current();
    }

    void SaveToCloud() { m_page.Save(); }
    static void SaveFile() { tund::ICommandManager::Get()->SendCommand(L"joSaveProjectCmd"); }

private:
    static tund::IDocument* Current() { return tund::IDocumentManager::Get()->GetCurrentDocument(); }

    const std::wstring m_path = Sandbox::Path("large.vesk").toStdWString();
    std::unique_ptr<host::Application> m_application;
    Page m_page;
};

/// The two sides take turns, so that a change in the machine's load meets both, and each goes first in every
/// other round. A first round of each warms the caches and is not counted.
double MedianRatio(const std::function<double()>& cloud, const std::function<double()>& local)
{
    cloud();
    local();
    std::vector<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        double cloudSeconds = 0;
        double localSeconds = 0;
        if (round % 2 == 0) {
            cloudSeconds = cloud();
            localSeconds = local();
        } else {
            localSeconds = local();
            cloudSeconds = cloud();
        }
        ratios.push_back(cloudSeconds / localSeconds);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[Rounds / 2];
}

double OpenSeconds(const std::function<void()>& open)
{
    tund::IDocumentManager::Get()->CloseAllDocuments();
    return bench::Seconds(1, 1, open);
}

double SaveSeconds(tund::IDocument* document, const std::function<void()>& save)
{
    tund::IUiDocumentViewManager::Get()->OpenUiDocument(document);
    AddComponent(*document, L"新管段");
    PaintWhatIsPending();
    const double seconds = bench::Seconds(1, 1, save);
    bench::Require(!document->IsModified() && WaitForJobs(), "the save");
    return seconds;
}

double OpenVersusRead()
{
    LargeWorkUnit large;
    return MedianRatio([&] { return OpenSeconds([&] { large.OpenFromCloud(); }); },
                       [&] { return OpenSeconds([&] { large.OpenFile(); }); });
}

double SaveVersusWrite()
{
    LargeWorkUnit large;
    tund::IDocument* workUnit = large.OpenFromCloud();
    tund::IDocument* file = large.OpenFile();
    return MedianRatio([&] { return SaveSeconds(workUnit, [&] { large.SaveToCloud(); }); },
                       [&] { return SaveSeconds(file, LargeWorkUnit::SaveFile); });
}

/// The journal of owed work of the signed-in account, filled and emptied by the client's own road: a group
/// made in each work, given up while the store cannot be reached to remove it, and removed once it can.
class OwedGroups
{
public:
    void Fill()
    {
        if (m_isFull)
            return;
        // Out of reach for the removals alone, so that they stay owed while work units open and save.
        rox::Faults::FailOperation("RemoveTeam", rox::ErrorCode::Network());
        for (int work = 0; work < OwedWorks; ++work) {
            rox::ErrorCode error;
            bench::Require(rox::IOwedWork::Get()->Begin(L"分组", error), "beginning a work");
            bench::Require(rox::ICollaborationTeamManager::Get()->CreateTeam(L"分组", demo::Project.toStdWString()) !=
                               nullptr,
                           "making a group");
            bench::Require(!rox::IOwedWork::Get()->GiveUp().kept.empty(), "giving up a work out of reach");
        }
        bench::Require(rox::IOwedWork::Get()->GetOwed().size() == OwedWorks, "owing every work");
        m_isFull = true;
    }

    void Empty()
    {
        if (!m_isFull)
            return;
        rox::Faults::Clear();
        bench::Require(QTest::qWaitFor([] { return rox::IOwedWork::Get()->GetOwed().empty(); }, SendingMs),
                       "sending what was owed");
        m_isFull = false;
    }

private:
    static constexpr int SendingMs = 10 * 60'000;

    bool m_isFull = false;
};

/// An open and then a save of the work unit, each timed alone.
double OpenAndSaveSeconds(LargeWorkUnit& large)
{
    const double open = OpenSeconds([&] { large.OpenFromCloud(); });
    return open + SaveSeconds(tund::IDocumentManager::Get()->GetCurrentDocument(), [&] { large.SaveToCloud(); });
}

double OwedVersusNone()
{
    LargeWorkUnit large;
    OwedGroups owed;
    return MedianRatio(
        [&] {
            owed.Fill();
            return OpenAndSaveSeconds(large);
        },
        [&] {
            owed.Empty();
            return OpenAndSaveSeconds(large);
        });
}

const bench::Figure openFigure("open-vs-read", 1.5, OpenVersusRead);
const bench::Figure saveFigure("save-vs-write", 1.5, SaveVersusWrite);
const bench::Figure owedFigure("open-save-owed-vs-none", 1.2, OwedVersusNone);

} // namespace
