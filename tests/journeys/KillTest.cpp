#include "Chance.h"
#include "Soundness.h"

#include <QElapsedTimer>
#include <QThread>

namespace journeys {
namespace {

using namespace support;

class Kill : public testing::Test
{
protected:
    static constexpr int UploadsInARound = 3;

    Kill() { Sandbox::FillStore(); }

    /// Starts the application again, and takes the local copy if that is offered.
    void Reopen()
    {
        rox::admin::SetHolder(demo::Ducts, {});
        user.Answer("本地缓存提醒", "打开本地版本");
        ASSERT_EQ(user.Open(demo::Ducts), replies::Ok);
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
};

TEST_F(Kill, AtAnyMomentOfSavingOrPublishingLosesNothingThatWasAnnounced)
{
    QStringList announced;
    size_t versions = 0;
    Reopen();
    for (int round = 0; round < Chance::Rounds(4) && !HasFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "Round " << round);
        const int announcementsBefore = Announcements();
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

        versions = ExpectEveryVersionOpens(demo::Ducts, versions);
        Reopen();
        const QStringList names = user.ElementNames();
        for (const QString& edit : announced)
            EXPECT_TRUE(names.contains(edit)) << edit.toStdString() << " was announced as saved";
    }
    std::cout << announced.size() << " of " << editCount << " uploads were announced, and the local copy was offered "
              << user.Events("prompt").filter("本地缓存提醒").size() << " times\n";
}

} // namespace
} // namespace journeys
