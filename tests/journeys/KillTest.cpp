#include "Chance.h"
#include "Soundness.h"

#include <rox/IJobManager.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>

#include <map>

namespace journeys {
namespace {

using namespace support;

class Kill : public testing::Test
{
protected:
    static constexpr int UploadsInARound = 3;

    Kill() { Sandbox::FillStore(); }

    /// Starts the application again. The killed one still holds the permission, so the person is told that
    /// another application has it, and takes it over; then they take the local copy if that is offered.
    void Reopen()
    {
        EXPECT_EQ(rox::admin::HolderOf(demo::Ducts), user.Account()) << "The killed application's permission is gone";
        const int toldBefore = TimesToldOfAnotherApplication();
        user.Answer("重复打开提醒", "解除编辑状态");
        user.Answer("解除编辑状态提醒", "解除编辑");
        user.AnswerIfItComes("本地缓存提醒", "打开本地版本");
        ASSERT_EQ(user.Open(demo::Ducts), replies::Ok);
        EXPECT_EQ(TimesToldOfAnotherApplication(), toldBefore + 1);
        EXPECT_EQ(rox::admin::HolderOf(demo::Ducts), user.Account());
    }

    int TimesToldOfAnotherApplication() const
    {
        return user.Events("prompt").filter("检测到此工作单元已被其他应用程序打开").size();
    }

    /// For each upload of this round that the transfer list showed as finished, the version it showed.
    /// The list holds the jobs in the order of the uploads, and the process had no others.
    std::map<int, int> FinishedUploads(int pushesBefore) const
    {
        std::map<int, int> versions;
        for (const QString& push : user.Events("push").mid(pushesBefore)) {
            const QJsonObject message = QJsonDocument::fromJson(push.toUtf8()).object();
            if (message["actionname"] != "workunitprogresslist")
                continue;
            const QJsonArray jobs = message["arguments"]["progresslist"].toArray();
            EXPECT_LE(jobs.size(), edits.size()) << "The transfer list holds jobs that this round did not start";
            for (int upload = 0; upload < std::min(int(jobs.size()), int(edits.size())); ++upload) {
                if (jobs[upload]["jobstate"].toInt() == int(rox::JobState::Finished))
                    versions[upload] = jobs[upload]["datasetver"].toInt();
            }
        }
        return versions;
    }

    /// Each of them is in the store at that version, with this round's edits up to its own and none after it.
    void ExpectFinishedUploadsStored(int pushesBefore)
    {
        const std::vector<rox::admin::Version> stored = rox::admin::GetVersions(demo::Ducts);
        for (const auto& [upload, version] : FinishedUploads(pushesBefore)) {
            ++finishedChecked;
            const auto found =
                std::find_if(stored.begin(), stored.end(),
                             [version = version](const rox::admin::Version& each) { return each.version == version; });
            ASSERT_NE(found, stored.end())
                << "The upload of " << edits[upload].toStdString() << " was shown as finished, as version " << version;
            for (int edit = 0; edit < edits.size(); ++edit) {
                EXPECT_EQ(found->bytes.contains(edits[edit].toUtf8()), edit <= upload)
                    << "Version " << version << ", shown as the upload of " << edits[upload].toStdString() << ", and "
                    << edits[edit].toStdString();
            }
        }
    }

    /// Does not wait, so each upload meets the job of the one before. Gives the number of requests.
    int PostEditAndUpload()
    {
        edits.append(QString("管段%1").arg(++editCount));
        user.Post({{"addComponent", edits.back()}});
        const bool publish = chance.OneIn(2);
        if (publish)
            user.Post({{"answer", QJsonObject{{"title", "选择工作单元"}, {"button", "提交"}}}});
        user.Post({{"page", RequestText(publish ? "commitworkunit" : "saveworkunit")}});
        return publish ? 3 : 2;
    }

    void UploadAndWait()
    {
        for (int requests = PostEditAndUpload(); requests > 0; --requests)
            user.Hear();
        user.Ask({{"wait", "jobs"}});
    }

    int Announcements() const { return user.Events("notice").filter("数据处理完成").size(); }

    Colleague user;
    Chance chance;
    QStringList edits; ///< Of this round, one for each upload.
    int editCount = 0;
    int finishedChecked = 0;
};

TEST_F(Kill, AtAnyMomentOfSavingOrPublishingLosesNothingThatWasAnnounced)
{
    QStringList announced;
    size_t versions = 0;
    ASSERT_EQ(user.Open(demo::Ducts), replies::Ok);
    for (int round = 0; round < Chance::Rounds(4) && !HasFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "Round " << round);
        const int announcementsBefore = Announcements();
        const int pushesBefore = user.Events("push").size();
        edits.clear();

        // An undisturbed upload shows how long one takes on this machine just now.
        QElapsedTimer clock;
        clock.start();
        UploadAndWait();
        const int uploadMicroseconds = static_cast<int>(clock.nsecsElapsed() / 1000);
        ASSERT_EQ(Announcements(), announcementsBefore + 1);
        ASSERT_TRUE(rox::admin::GetVersions(demo::Ducts).back().bytes.contains(edits.back().toUtf8()));

        for (int upload = 0; upload < UploadsInARound; ++upload)
            PostEditAndUpload();
        QThread::usleep(chance.Below(uploadMicroseconds * UploadsInARound / 2));
        user.Kill();
        announced += edits.mid(0, Announcements() - announcementsBefore);

        CleanUpAfterAKill();
        versions = ExpectEveryVersionOpens(demo::Ducts, versions);
        ExpectFinishedUploadsStored(pushesBefore);
        Reopen();
        const QStringList names = user.ElementNames();
        for (const QString& edit : announced)
            EXPECT_TRUE(names.contains(edit)) << edit.toStdString() << " was announced as saved";
    }
    std::cout << announced.size() << " of " << editCount << " uploads were announced, " << finishedChecked
              << " shown as finished, and the local copy was offered "
              << user.Events("prompt").filter("本地缓存提醒").size() << " times\n";
}

} // namespace
} // namespace journeys
