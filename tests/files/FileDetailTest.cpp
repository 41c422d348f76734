/*
 * Tests the file detail dialog and the file actions of the page. The FileDetail tests send a
 * filedetail request with a made-up list of versions and inspect the dialog through Details, which
 * reads its tables and hovers over rows; the hovered row decides which buttons exist and which
 * related work units are listed. FilesOnThePage starts from clicks in the real page instead and
 * follows uploads, downloads, an import and two transfers that fail.
 */
#include "FilesTest.h"

#include <support/RealPage.h>

#include <os/Paths.h>
#include <zelt/WorkBench.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QLabel>
#include <QTableView>

using namespace support;
using namespace testing;

namespace {

const QString NoneRelated = "该图纸未关联任何工作单元";

/// The file detail dialog as a person works it.
class Details
{
public:
    explicit Details(QWidget& dialog)
        : window(dialog)
    {}

    // A table without a model counts as empty, so the list of related work units can be read
    // before it was ever filled.
    QStringList Column(int column, const char* table = "tableView") const
    {
        const QAbstractItemModel* model = window.findChild<QTableView*>(table)->model();
        QStringList texts;
        for (int row = 0; model && row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // Sends the move straight to the viewport, so the result doesn't depend on where the real
    // cursor is.
    void Hover(int row) const
    {
        const QPoint centre = m_table->visualRect(m_table->model()->index(row, 0)).center();
        QMouseEvent move(QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_table->viewport(), &move);
    }

    // Null unless the row is hovered, as the buttons exist only for that row.
    QWidget* OpenButton(int row) const { return m_table->indexWidget(m_table->model()->index(row, 2)); }
    QWidget* DownloadButton(int row) const { return m_table->indexWidget(m_table->model()->index(row, 3)); }
    QString Label(const char* name) const { return window.findChild<QLabel*>(name)->text(); }

    // Must stay declared before m_table, whose initializer searches this window.
    QWidget& window;

private:
    QTableView* m_table = window.findChild<QTableView*>("tableView");
};

class FileDetail : public FilesTest
{
protected:
    // The steps are captured by copy because the script runs after this function has returned.
    void ExpectDetails(const std::function<void(const Details&)>& steps)
    {
        prompts.Expect("fileDetail").Do([=](QWidget& window) {
            steps(Details(window));
            // None of the steps may have closed the dialog; it ends with its own button.
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(Press(window, "关闭"));
        });
    }

    /// Shows the demo's drawing under that name.
    void Show(const QString& name, const std::function<void(const Details&)>& steps,
              const QStringList& displayVersions = {"V1", "V2"})
    {
        // Version numbers follow from the array's size before each append: "V1" gets 1 and "V2"
        // gets 2. All entries share one address, so only the number tells which content is
        // fetched.
        QJsonArray versions;
        for (const QString& displayVersion : displayVersions) {
            versions.append(QJsonObject{{"fileversion", versions.size() + 1},
                                        {"displayVersion", displayVersion},
                                        {"creationTime", "2025-03-04 10:30"},
                                        {"fileuri", CloudFile(PlanName).address}});
        }
        ExpectDetails(steps);
        EXPECT_EQ(page.Send("filedetail", {{"projectid", demo::Project},
                                           {"folderid", "folder-drawings"},
                                           {"fileid", "file-plan"},
                                           {"filename", name},
                                           {"versions", versions}}),
                  "");
    }
};

TEST_F(FileDetail, TheHoveredRowFetchesItsOwnVersionUnderTheFullName)
{
    // 31 characters with the suffix, one more than is shown whole. The label keeps 20 of them and
    // the suffix, while the opened file must carry the full name.
    const QString name = QString(27, 'n') + ".pdf";
    Show(name, [&](const Details& details) {
        EXPECT_EQ(details.Label("lab_FileName"), QString(20, 'n') + "...pdf");
        EXPECT_EQ(details.Column(0), QStringList({"V2", "V1"}));
        EXPECT_FALSE(details.OpenButton(0));

        details.Hover(0);
        // The newest version is on top, so row 0 has to deliver the bytes of version 2 and row 1
        // those of version 1.
        const QString target = Sandbox::Path("second.pdf");
        prompts.Expect("下载文件").Choose(target);
        QTest::mouseClick(details.DownloadButton(0), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return Read(target) == CloudBytes(PlanName, 2); }));

        details.Hover(1);
        // Hovering over the second row takes the buttons away from the first.
        EXPECT_FALSE(details.OpenButton(0) || details.DownloadButton(0));
        Screenshot(details.window, "file-detail-plain");
        QTest::mouseClick(details.OpenButton(1), Qt::LeftButton);
        const QString opened = opener.Next();
        EXPECT_EQ(QFileInfo(opened).fileName(), name);
        EXPECT_EQ(Read(opened), CloudBytes(PlanName, 1));

        prompts.Expect("选择上传文件").Choose(Write(Sandbox::Path("third.pdf"), "third"));
        EXPECT_TRUE(Press(details.window, "上传新版本"));
    });
    // The upload goes on after the dialog is closed, so it has to finish before version 3 can be
    // read.
    ASSERT_TRUE(WaitForJobs());
    EXPECT_EQ(CloudBytes(PlanName, 3), "third");
}

TEST_F(FileDetail, TheNameChoosesTheLabelAndTheLayout)
{
    // 30 characters stay whole and 31 are cut to 20, with no suffix to add in the second case.
    // Only the lower-case .dwg gets the large layout, and markup in a name is shown literally.
    const std::tuple<QString, QString, bool> cases[] = {
        {QString(26, 'a') + ".dwg", QString(26, 'a') + ".dwg", true},
        {QString(31, 'a'), QString(20, 'a') + "...", false},
        {"<b>plan</b>.DWG", "<b>plan</b>.DWG", false},
        {"", "", false},
    };
    for (const auto& [name, label, isDrawing] : cases) {
        Show(name, [label = label, isDrawing = isDrawing](const Details& details) {
            EXPECT_EQ(details.Label("lab_FileName"), label);
            EXPECT_FALSE(details.window.findChild<QLabel*>("lab_FileIcon")->pixmap(Qt::ReturnByValue).isNull());
            EXPECT_EQ(details.window.size(), isDrawing ? QSize(650, 436) : QSize(360, 300));
        });
    }

    // The number in the list is skipped, while the empty object still makes a row, with an empty
    // version text.
    ExpectDetails([](const Details& details) { EXPECT_EQ(details.Column(0), QStringList{""}); });
    EXPECT_EQ(page.Send("filedetail", {{"filename", 7}, {"versions", QJsonArray{3, QJsonObject()}}}), "");
}

TEST_F(FileDetail, ADrawingShowsTheWorkUnitsOfTheHoveredVersion)
{
    const auto steps = [&](const Details& details) {
        EXPECT_TRUE(VisibleText(details.window).contains(NoneRelated));
        // With four versions and the newest on top, row 2 is V2, the one with related work units.
        // Rows 3, 1 and 0 are V1, the unnamed version and 最新.
        details.Hover(2);
        EXPECT_EQ(details.Label("lab_DsCount"), "(2)");
        EXPECT_EQ(details.Column(0, "tableView_2"), QStringList({"建筑", "管道"}));
        EXPECT_EQ(details.Column(1, "tableView_2"), QStringList({"V2", "V1"}));
        EXPECT_FALSE(VisibleText(details.window).contains(NoneRelated));
        Screenshot(details.window, "file-detail-related");

        for (const int unrelated : {3, 1, 0}) {
            details.Hover(unrelated);
            EXPECT_EQ(details.Label("lab_DsCount"), "");
            EXPECT_THAT(details.Column(0, "tableView_2"), IsEmpty());
            EXPECT_TRUE(VisibleText(details.window).contains(NoneRelated));
        }
        Screenshot(details.window, "file-detail-unrelated");
    };
    zelt::WorkBench::get()->setTheme(zelt::ETheme::Dark);
    Show(PlanName, steps, {"V1", "V2", "", "最新"});
    // Four rows were hovered over, but only two queries went out.
    EXPECT_EQ(rox::Faults::GetCallCount("QueryFileRelatedDatasets"), 2);
}

struct FilesOnThePage : FileDetail
{
    // Set in the constructor because googletest runs it before SetUp.
    FilesOnThePage() { options.realPage = true; }

    RealPage ui;
};

TEST_F(FilesOnThePage, AreUploadedOpenedInspectedAndImported)
{
    ui.EnterProject(demo::Project);
    ui.ShowView("files");
    prompts.Expect("选择上传文件").Choose(Write(Sandbox::Path("report.txt"), "all is well"));
    ui.Click("[data-folder=folder-documents] [data-action=upload]");
    ui.ShowView("transfers");
    EXPECT_TRUE(ui.Shows("#view", "report.txt"));
    ui.ShowView("files");
    ui.Click("[data-name='report.txt'] [data-action=open]");
    EXPECT_EQ(Read(opener.Next()), "all is well");

    // Queued before the click that opens the dialog.
    ExpectDetails([](const Details& details) {
        EXPECT_EQ(details.Column(0), QStringList({"V2", "V1"}));
        details.Hover(0);
        Screenshot(details.window, "file-detail-drawing");
    });
    ui.Click("[data-file=file-plan] [data-action=details]");

    // The import needs an open document to put the drawing into.
    OpenPipes();
    ui.ShowView("files");
    ui.Click("[data-file=file-plan] [data-action=import]");
    EXPECT_TRUE(FindByName(Document(), PlanName.toStdWString()));
}

TEST_F(FilesOnThePage, AFileThatChangesOnItsWayUpAndADamagedOneOnItsWayDownShowAsFailed)
{
    constexpr qint64 MiB = 1 << 20;
    const QString local = Write(Sandbox::Path("big.dwg"));
    ASSERT_TRUE(QFile::resize(local, 3 * MiB));
    ui.EnterProject(demo::Project);
    // Stops the upload after the first of 3 MiB, which gives the test time to shrink the file to 1
    // KiB while it is being sent. Passing std::nullopt later lets the transfer go on.
    rox::Faults::HoldTransfersAt(MiB);
    UploadDrawing(ui, prompts, local);
    ASSERT_TRUE(ui.Shows("[data-file-job='big.dwg'] [data-role=progress]", "1.0 MiB / 3.0 MiB"));
    ASSERT_TRUE(QFile::resize(local, 1024));
    rox::Faults::HoldTransfersAt(std::nullopt);
    EXPECT_TRUE(ui.Shows("[data-file-job='big.dwg']", "上传失败"));
    EXPECT_TRUE(ui.Shows("[data-file-job='big.dwg'] .error", "在传输过程中被改动"));
    // Version 0 means that nothing of the broken upload was stored.
    EXPECT_EQ(CloudFile("big.dwg").version, 0);

    // One flipped bit, the size kept.
    const QByteArray plan = CloudBytes(PlanName, CloudFile(PlanName).version);
    // The stored file is found by comparing contents, and the search stops at the first one that
    // was altered.
    QDirIterator contents(os::StoreDirectory() + "/content", QDir::Files);
    bool damaged = false;
    while (contents.hasNext() && !damaged) {
        QFile content(contents.next());
        if (content.open(QIODevice::ReadWrite) && content.readAll() == plan)
            damaged = content.seek(plan.size() / 2) && content.putChar(char(plan[plan.size() / 2] ^ 1));
    }
    // Without a damaged file the download would succeed and the checks below would mean nothing.
    ASSERT_TRUE(damaged);
    ui.ShowView("files");
    ui.Click("[data-file=file-plan] [data-action=open]");
    ui.ShowView("transfers");
    EXPECT_TRUE(ui.Shows("[data-download='" + PlanName + "'][data-state='3']", "协同存储中的文件已损坏"));
    // Hidden files and subfolders are searched too, so a partial download left under a temporary
    // name would be found.
    QDirIterator downloaded(Downloads(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(downloaded.hasNext()) << downloaded.next().toStdString();
}

} // namespace
