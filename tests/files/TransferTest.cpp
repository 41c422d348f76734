/*
 * Sends the page's requests to upload, download, open and import files, and compares the cloud,
 * the disk and the notices afterwards. Answers to dialogs are registered before the request that
 * brings them up. A transfer that was started, or a dialog that was cancelled, gives an empty
 * reply; how a download or an opening ended is read later from the panel through EndsWith, while
 * WaitForJobs waits for uploads. Delays and failures of the service are set through rox::Faults
 * before the request they are meant for.
 */
#include "FilesTest.h"

#include "Dialog/VeskCollaborationPanel.h"

#include <host/Application.h>
#include <os/Paths.h>
#include <rox/IFileManager.h>
#include <support/SmallDisk.h>
#include <tund/Canvas.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/ImportedDrawing.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>

using namespace support;
using namespace testing;
using namespace std::chrono_literals;
using vesk::CmdExecuteResult;

namespace {

const QString Queued = "数据处理完成，可在【协同面板】查看上传进度";
const QString TooLong = "文件名过长，请不要超过四十个字!";

class Transfer : public FilesTest
{
protected:
    QString SendUpload(const QString& fileId = {}, const QString& fileName = {})
    {
        return page.Send("uplaodfile", {{"projectid", demo::Project},
                                        {"folderid", "folder-drawings"},
                                        {"fileid", fileId},
                                        {"filename", fileName}});
    }

    /// Uploads a file of that name, and presses the button if the name is taken.
    void Upload(const QString& name, const QByteArray& bytes = "content", const QString& button = {})
    {
        // The dot in the folder's name is there for names without an extension: README has to
        // become "README-副本", which fails if the extension is searched for in the whole path.
        prompts.Expect("选择上传文件").Choose(Write(Sandbox::Path("my.files/" + name), bytes));
        if (!button.isEmpty())
            prompts.Expect("存在重名文件").Press(button);
        EXPECT_EQ(SendUpload(), "");
        EXPECT_TRUE(WaitForJobs());
    }

    // The address is that of the demo plan whatever name is given, so a test can change the name
    // or the project alone and still point to a real file.
    static QJsonObject Plan(int version, const QString& name = PlanName, const QString& projectId = demo::Project)
    {
        return {{"projectid", projectId},
                {"fileuri", CloudFile(PlanName).address},
                {"filename", name},
                {"fileversion", version}};
    }

    // Waits until the panel holds a result and then compares it, so a wrong result fails at once
    // and a missing one after the wait.
    static bool EndsWith(CmdExecuteResult result)
    {
        const auto stored = [] { return vesk::FindPanel()->GetCmdExecuteResult(); };
        return WaitFor([&] { return stored() != CmdExecuteResult::None; }) && stored() == result;
    }

    /// Cancels the next file dialog, which has to offer this.
    void ExpectFileDialog(const QString& filter, const QString& proposedName = {})
    {
        // Captures by value, because the dialog comes after this function has returned and its
        // arguments are gone.
        prompts.Expect("文件").Do([=](QWidget& window) {
            EXPECT_EQ(static_cast<QFileDialog&>(window).nameFilters(), QStringList{filter});
            EXPECT_EQ(window.findChild<QLineEdit*>("fileNameEdit")->text(), proposedName);
            window.close();
        });
    }

    static QStringList Entries(const QString& folder)
    {
        // Hidden entries are listed too, so a temporary file left behind is noticed.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(Transfer, AnUploadIsAJobAndATakenNameGivesAVersionOrACopy)
{
    Upload("plan.dwg", "first");
    EXPECT_EQ(record.notices, QStringList{Queued});
    ASSERT_THAT(page.Pushed("uploadprogresslist"), Not(IsEmpty()));
    EXPECT_EQ(page.Pushed("uploadprogresslist").front()["progresslist"].toArray().size(), 1);

    Upload("plan.dwg", "second", "上传新版本");
    // Makes "plan-副本.dwg". The next upload finds that name taken as well and gets the suffix
    // twice, and the cancelled one leaves no trace: the plan stays at version 2.
    Upload("plan.dwg", "third", "上传新文件");
    Upload("plan.dwg", "fourth", "上传新文件");
    Upload("plan.dwg", "fifth", "取消");
    EXPECT_EQ(CloudFile("plan.dwg").version, 2);
    EXPECT_EQ(CloudBytes("plan.dwg", 1), "first");
    EXPECT_EQ(CloudBytes("plan.dwg", 2), "second");
    EXPECT_EQ(CloudBytes("plan-副本.dwg", 1), "third");
    EXPECT_EQ(CloudBytes("plan-副本-副本.dwg", 1), "fourth");

    Upload("README");
    Upload("README", "copy", "上传新文件");
    EXPECT_EQ(CloudBytes("README-副本", 1), "copy");
}

TEST_F(Transfer, NamesOverFortyUnitsAndFilesOverFiveGiBStayBehind)
{
    Upload(QString(40, 'a'));
    // The name itself has just the forty units allowed, but "-副本" adds three and makes 43.
    Upload(QString(40, 'a'), "its copy's name is too long", "上传新文件");
    // The emoji takes two UTF-16 units, so the name has 41 although it shows forty characters.
    Upload(QString(39, 'b') + "😀");
    EXPECT_EQ(record.notices, QStringList({Queued, TooLong, TooLong}));

    const QString huge = Write(Sandbox::Path("huge.bin"));
    // One byte over the limit: 5 * 2^30 + 1 = 5368709121. Resizing sets the length without writing
    // the content.
    ASSERT_TRUE(QFile::resize(huge, (qint64(5) << 30) + 1));
    prompts.Expect("选择上传文件").Choose(huge);
    prompts.Expect("文件大小超过5G，无法上传").Press("确定");
    SendUpload();

    // Exactly the limit, which is still accepted, so no dialog about the size is expected this
    // time.
    ASSERT_TRUE(QFile::resize(huge, qint64(5) << 30));
    rox::Faults::FailOperation("UploadFileJob");
    prompts.Expect("选择上传文件").Choose(huge);
    SendUpload();
    EXPECT_TRUE(WaitForJobs());
    // One for the name of forty letters and one for the file of exactly 5 GiB. The second job
    // fails later, but it was announced when it was queued.
    EXPECT_EQ(record.notices.count(Queued), 2);
}

TEST_F(Transfer, AnUploadThatWasNotQueuedIsNotAnnounced)
{
    // Fails the making of the job, where the test above lets the job be queued and fail
    // afterwards.
    rox::Faults::FailOperation("UploadFileByJob");
    Upload("plan.dwg");
    EXPECT_THAT(record.notices, IsEmpty());
    EXPECT_THAT(record.warnings, Contains("文件上传任务创建失败"));
    EXPECT_EQ(StatusOf(SendUpload("file-plan", "")), "error");
}

TEST_F(Transfer, TheFileDialogsFollowTheNameAndACancelGetsTheEmptyReply)
{
    // Only the last suffix counts: "a.b.dwg" gives *.dwg, and a name without a dot gives *.
    ExpectFileDialog("文件(*.dwg)");
    EXPECT_EQ(SendUpload("file-plan", "a.b.dwg"), "");
    ExpectFileDialog("文件(*)");
    EXPECT_EQ(SendUpload("file-plan", "README"), "");
    // A download also proposes the name, cut down to its last part. Slash and backslash both
    // separate, so "v1.0\README" gives README, and the dot in the folder does not pass for an
    // extension.
    ExpectFileDialog("File(*.pdf)", "report.pdf");
    EXPECT_EQ(page.Send("downloadfile", Plan(1, "../../report.pdf")), "");
    ExpectFileDialog("File(*)", "README");
    EXPECT_EQ(page.Send("downloadfile", Plan(1, "v1.0\\README")), "");
    EXPECT_EQ(rox::Faults::GetCallCount("DownloadFileByXdoc"), 0);
}

TEST_F(Transfer, ADownloadProposesTheDownloadFolderThenTheLastOneUsed)
{
    const auto expectFolder = [&](const QString& folder, const QString& choice) {
        prompts.Expect("下载文件").Do([=](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            EXPECT_EQ(dialog.directory().path(), folder);
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(choice);
            // QFileDialog::accept is protected, while the same slot of QDialog is public, hence
            // the cast.
            static_cast<QDialog&>(dialog).accept();
        });
        EXPECT_EQ(page.Send("downloadfile", Plan(1)), "");
        EXPECT_TRUE(EndsWith(CmdExecuteResult::Success));
    };
    // Write is used for making the folder; the file in it does not matter.
    const QString saved = QFileInfo(Write(Sandbox::Path("saved/other"))).path();
    expectFolder(Sandbox::Path("downloads"), saved + "/a.dwg");
    expectFolder(saved, saved + "/b.dwg");

    // The folder used last is gone, so the dialog has to fall back to the download folder. The
    // bare name chosen next is taken relative to it, which the final check confirms.
    QDir(saved).removeRecursively();
    expectFolder(Sandbox::Path("downloads"), PlanName);
    EXPECT_EQ(Read(Sandbox::Path("downloads/") + PlanName), CloudBytes(PlanName, 1));
}

TEST_F(Transfer, ADownloadWritesTheChosenVersionAndAFailedOneLeavesIt)
{
    // Write makes the folder and the file "other"; the target with ".dwg" does not exist yet, so
    // the first download raises no question about replacing it.
    const QString target = Write(Sandbox::Path("saved/other")) + ".dwg";
    prompts.Expect("下载文件").Choose(target);
    EXPECT_EQ(page.Send("downloadfile", Plan(1)), "");
    ASSERT_TRUE(EndsWith(CmdExecuteResult::Success));
    EXPECT_EQ(Read(target), CloudBytes(PlanName, 1));

    rox::Faults::FailOperation("DownloadFileByXdoc");
    prompts.Expect("下载文件").Choose(target);
    // The target exists by now, so the file dialog asks whether to replace it. Only after a yes
    // does the download start and fail.
    prompts.Expect("other.dwg").Do([](QWidget& box) {
        static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(page.Send("downloadfile", Plan(2)), "");
    ASSERT_TRUE(EndsWith(CmdExecuteResult::Failure));
    // Still version 1, although version 2 was asked for: the old file may be replaced only once
    // the new one is complete.
    EXPECT_EQ(Read(target), CloudBytes(PlanName, 1));
    EXPECT_EQ(Entries(Sandbox::Path("saved")), QStringList({"other", "other.dwg"}));
}

TEST_F(Transfer, AFailedDownloadKeepsItsOwnReasonWhenAnotherRequestCameBetween)
{
    rox::Faults::FailOperation("DownloadFileByXdoc", rox::ErrorCode::Server(L"存储故障"));
    EXPECT_EQ(page.Send("openfile", Plan(1)), "");
    rox::IFileManager::CancelTransfers(); // Returns once the download has failed.
    // An unrelated request that succeeds. Its answer must not take the place of the failure that
    // waits to be fetched.
    EXPECT_EQ(StatusOf(page.Send("getproductname")), "ok");

    ASSERT_TRUE(EndsWith(CmdExecuteResult::Failure));
    EXPECT_EQ(vesk::FindPanel()->GetCmdExecuteResultJson(),
              R"({"response":{"status":"error","data":{"errormessage":"存储故障","errornumber":500}}})");
}

TEST_F(Transfer, EachOpenedFileGetsAFolderOfItsOwn)
{
    EXPECT_EQ(page.Send("openfile", Plan(1)), "");
    const QString first = opener.Next();
    // Version 0 asks for the newest, here version 2.
    EXPECT_EQ(page.Send("openfile", Plan(0)), "");
    const QString latest = opener.Next();

    EXPECT_EQ(Read(first), CloudBytes(PlanName, 1));
    EXPECT_EQ(Read(latest), CloudBytes(PlanName, 2));
    EXPECT_FALSE(QFileInfo(latest).isExecutable());
    for (const QString& path : {first, latest}) {
        // Takes the last part but one of the path, the folder. A name that is not a GUID gives a
        // null QUuid and fails the next check.
        const QString guid = path.section('/', -2, -2);
        EXPECT_FALSE(QUuid(guid).isNull());
        EXPECT_EQ(path, Downloads() + '/' + guid + '/' + PlanName);
    }
}

TEST_F(Transfer, AFileWithoutAProgramIsLeftWhereThePersonIsTold)
{
    opener.HaveNoProgram();
    QString told;
    prompts.Expect("无法打开文件“" + PlanName + "”").Do([&](QWidget& box) {
        told = VisibleText(box);
        box.close();
    });
    EXPECT_EQ(page.Send("openfile", Plan(1)), "");
    ASSERT_TRUE(EndsWith(CmdExecuteResult::Failure));
    // The result may be there before the box has been dealt with, and the text is filled in only
    // by the box, so both have to be awaited.
    ASSERT_TRUE(WaitFor([&] { return prompts.AllCame(); }));

    const QStringList folders = Entries(Downloads());
    ASSERT_EQ(folders.size(), 1);
    const QString path = Downloads() + '/' + folders.front() + '/' + PlanName;
    EXPECT_TRUE(told.contains("没有找到能打开此类文件的程序")) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << told.toStdString();
    EXPECT_EQ(Read(path), CloudBytes(PlanName, 1));
}

// The folder of the opened file was not made, and the page heard "无法创建文件…：路径中的文件夹不存在".
TEST_F(Transfer, AFileOpenedOntoAReadOnlyCacheSaysThatItsFolderCannotBeMade)
{
    SmallDisk cache(os::HomeDirectory() + "/cache", 8 << 20);
    ASSERT_TRUE(cache.MakeReadOnly()) << cache.Failure().toStdString();
    EXPECT_EQ(page.Send("openfile", Plan(1)), "");
    ASSERT_TRUE(EndsWith(CmdExecuteResult::Failure));
    const QJsonObject reply =
        QJsonDocument::fromJson(QByteArray::fromStdString(vesk::FindPanel()->GetCmdExecuteResultJson())).object();
    const QString told = reply["response"]["data"]["errormessage"].toString();
    // The folder's name is a new GUID each time, so only the start and the end of the message can
    // be compared.
    EXPECT_TRUE(told.startsWith("无法创建文件夹" + Downloads() + '/')) << told.toStdString();
    EXPECT_TRUE(told.endsWith("：磁盘是只读的")) << told.toStdString();
}

TEST_F(Transfer, NoNameOrIdLeadsOutOfTheCache)
{
    // Importing without an open work unit gives an error anyway, which would hide whether the name
    // was refused.
    OpenPipes();
    for (const QString bad : {".", "..", "../../x", "..\\..\\x", "/tmp/x", ""}) {
        EXPECT_EQ(StatusOf(page.Send("openfile", Plan(1, bad))), "error") << bad.toStdString();
        EXPECT_EQ(StatusOf(page.Send("openfile", Plan(1, PlanName, bad))), "error") << bad.toStdString();
        EXPECT_EQ(StatusOf(page.Send("importdwgfile", Plan(1, bad))), "error") << bad.toStdString();
    }
    // Looks one level above the project's folder, at the cache itself, so even an empty folder
    // made for a refused request would show.
    EXPECT_THAT(Entries(QFileInfo(Downloads()).path()), IsEmpty());
    EXPECT_EQ(rox::Faults::GetCallCount("DownloadFileByXdoc"), 0);
}

TEST_F(Transfer, ADownloadsResultAnswersNoOtherRequest)
{
    // Long enough for the upload's dialog to be open when the download ends.
    rox::Faults::SetDelay(300ms, "DownloadFileByXdoc");
    page.Send("openfile", Plan(1));
    prompts.Expect("选择上传文件").Do([&](QWidget& dialog) {
        // Returns when the file is opened, that is after the download finished while the other
        // request was still waiting for its dialog.
        opener.Next();
        QTest::qWait(200); // A dropped result leaves nothing to wait for.
        dialog.close();
    });
    // The cancelled upload gets its own empty reply and not the result of the download.
    EXPECT_EQ(SendUpload(), "");
}

TEST_F(Transfer, ShutdownEndsARunningDownloadAndLeavesNoFile)
{
    const QString target = Write(Sandbox::Path("saved/other")) + ".dwg";
    // Keeps the download running while the application is taken down right after the request.
    rox::Faults::SetDelay(2s, "DownloadFileByXdoc");
    prompts.Expect("下载文件").Choose(target);
    page.Send("downloadfile", Plan(1));
    application.reset();

    // Delivers what was still queued at shutdown, so a late step of the download would run now and
    // show in the folder.
    QCoreApplication::processEvents();
    EXPECT_EQ(Entries(Sandbox::Path("saved")), QStringList{"other"});
}

TEST_F(Transfer, AnImportedDrawingShowsAndIsSavedWithTheWorkUnit)
{
    EXPECT_EQ(StatusOf(page.Send("importdwgfile", Plan(1))), "error");
    OpenPipes();
    EXPECT_EQ(page.Send("importdwgfile", Plan(1)), replies::Ok);
    // An import goes into the document and leaves no file in the download folder.
    EXPECT_THAT(Entries(Downloads()), IsEmpty());

    const auto* drawing = FindByName<vesk::ImportedDrawing>(Document(), PlanName.toStdWString());
    ASSERT_TRUE(drawing);
    const auto shapes = tund::Canvas::Render(*tund::IUiDocumentViewManager::Get()->GetCurrentUiView()->GetModelView());
    EXPECT_THAT(shapes, Contains(AllOf(Field(&tund::Shape::elementId, drawing->GetElementId()),
                                       Field(&tund::Shape::kind, tund::Shape::Kind::Polyline)))
                            .Times(5));
    Screenshot(MainWindow(), "imported-drawing");

    page.Save();
    ASSERT_TRUE(WaitForJobs());
    // Reads the saved work unit back from the cloud. The drawing holds the newest content, version
    // 2, although the request named version 1.
    EXPECT_EQ(FindByName<vesk::ImportedDrawing>(*CloudDocument(demo::Pipes), PlanName.toStdWString())->GetContent(),
              CloudBytes(PlanName, 2));

    rox::Faults::FailOperation("DownloadFileByXdoc");
    EXPECT_EQ(StatusOf(page.Send("importdwgfile", Plan(1))), "error");
    // The save above left the document unmodified, so a change here could only come from the
    // failed import.
    EXPECT_FALSE(Document().IsModified());
}

} // namespace
