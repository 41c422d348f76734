#include <support/AddinTest.h>

#include <QDir>

using namespace support;
using namespace testing;
namespace admin = rox::admin;

namespace {

constexpr char FileName[] = "管线综合.dwg";

/// The states of a job in the transfer list.
constexpr int Finished = 2;
constexpr int Failed = 3;

/// A person whose network is cut, from outside their process, while their project file goes up.
class NetworkCut : public Test
{
protected:
    NetworkCut() { Sandbox::FillStore(); }

    /// Long enough to copy that the cut meets it under way. A sparse file, so that it costs no disk.
    static QString BigFile()
    {
        const QString path = Sandbox::Path(FileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(256) << 20));
        return path;
    }

    static QStringList StoredContents() { return QDir(Sandbox::Path("store/content")).entryList(QDir::Files); }

    static bool IsStored()
    {
        const auto files = admin::GetFiles(demo::Project);
        return std::any_of(files.begin(), files.end(), [](const admin::File& file) { return file.name == FileName; });
    }

    /// The latest that the person's transfer list was told of the upload.
    QJsonObject Upload() const
    {
        QJsonObject latest;
        for (const QString& push : person.Events("push")) {
            const QJsonObject message = QJsonDocument::fromJson(push.toUtf8()).object();
            for (const QJsonValue job : message["arguments"]["progresslist"].toArray()) {
                if (message["actionname"] == "uploadprogresslist" && job["filename"] == FileName)
                    latest = job.toObject();
            }
        }
        return latest;
    }

    void ChooseTheFile() { person.Ask({{"answer", QJsonObject{{"title", "选择上传文件"}, {"choose", BigFile()}}}}); }

    static QJsonObject UploadArguments()
    {
        return {{"projectid", demo::Project}, {"folderid", "folder-drawings"}, {"fileid", ""}, {"filename", ""}};
    }

    static QString UploadRequest() { return RequestText("uplaodfile", UploadArguments()); }

    /// Asks until the person's transfer list has been told that the upload is in that state.
    bool UploadComesTo(int state)
    {
        return WaitFor([&] {
            person.Ask({{"wait", "jobs"}});
            return Upload()["jobstate"] == state;
        });
    }

    Colleague person{demo::Designer1};
};

TEST_F(NetworkCut, AnUploadCutUnderWayFailsStoresNothingAndGoesUpOnceTheNetworkIsBack)
{
    const QStringList contents = StoredContents();
    ChooseTheFile();
    person.Post({{"page", UploadRequest()}});
    person.Post({{"network", false}});
    EXPECT_EQ(StatusOf(person.Hear()["reply"].toString()), "");
    EXPECT_EQ(person.Hear()["done"], true);

    ASSERT_TRUE(UploadComesTo(Failed)) << "The upload did not fail";
    EXPECT_FALSE(IsStored());
    EXPECT_EQ(StoredContents(), contents) << "The cut upload left its bytes behind";

    person.Ask({{"network", true}});
    ChooseTheFile();
    EXPECT_EQ(StatusOf(person.Send("uplaodfile", UploadArguments())), "");
    ASSERT_TRUE(UploadComesTo(Finished)) << "The upload did not finish once the network was back";
    EXPECT_TRUE(IsStored());
}

TEST_F(NetworkCut, ACutThatIsToComeLaterLeavesTheNextRequestsOnline)
{
    person.Ask({{"network", false}, {"afterMs", 3000}});
    EXPECT_EQ(StatusOf(person.Open(demo::Pipes)), "ok") << "The network was cut at once";

    // The switch has the page look at the network again.
    EXPECT_TRUE(WaitFor([&] {
        person.Ask({{"commands", true}});
        return !person.Events("push").filter("checknetwork").isEmpty();
    }));
    person.Answer("网络通讯中断", "确定");
    EXPECT_NE(StatusOf(person.Send("saveworkunit")), "ok") << "The network was never cut";
}

} // namespace
