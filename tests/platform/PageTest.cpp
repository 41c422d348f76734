/*
 * Drives the add-in's collaboration page by real clicks and checks the outcome in the page, in the
 * host window and in the service's store, which rox::admin reads. Fixture helpers bring a test to
 * a common start, such as a work unit open for editing or taken over by a colleague. Answers to
 * dialogs are queued on prompts before the step that raises the dialog. rox::Faults holds, fails
 * or cuts off work so that a passing state lasts long enough to be seen. What reaches the page or
 * window later is awaited with ui.Shows, ui.Lacks or WaitFor.
 */
#include "VeskPanelAccess.h"

#include <host/Application.h>
#include <host/Window/MainWindow.h>
#include <host/Window/PropertyPanel.h>
#include <support/AddinTest.h>
#include <support/RealPage.h>

#include <os/Paths.h>
#include <rox/Admin.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationFileManager.h>
#include <rox/ICollaborationUiWidget.h>
#include <rox/IJobManager.h>
#include <rox/ILocalCacheManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>
#include <vesk/QtZeltCollaborationPanel.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <yel/YelICollaborationPanel.h>
#include <zelt/Balloon.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace support;

namespace {

/// Clicks in the real page, answered by the real add-in.
class PageControls : public AddinTest
{
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the option is already set when
    // the set-up runs.
    PageControls() { options.realPage = true; }

    // Leaves 管道 open for editing. A failed ASSERT in a helper returns from the helper alone; the
    // calling test goes on.
    void OpenPipes()
    {
        ui.EnterProject("demo-project");
        ui.Click("[data-name=管道] [data-action=open]");
        ASSERT_TRUE(ui.Shows("[data-role=open-work-unit]", "编辑中")) << ui.Text().toStdString();
    }

    /// The colleague forces the permission away, as 解除编辑状态 › 解除编辑 does.
    void LetTheColleagueTakePipes()
    {
        // Both answers have to be registered before Open, since the dialogs come up within that
        // call: first the reminder that the unit is open elsewhere, then the confirmation.
        colleague.Answer("重复打开提醒", "解除编辑状态");
        colleague.Answer("解除编辑状态提醒", "解除编辑");
        ASSERT_EQ(colleague.Open(demo::Pipes), replies::Ok);
    }

    /// The save of an edit, refused since the colleague has taken the permission, turns the window read-only.
    void SaveAnEditThatATakeoverRefuses(const std::wstring& edit)
    {
        // The order matters: the edit is made while the document is still writable, the takeover
        // follows unnoticed by this window, and the prompt is expected before the click because it
        // is the save that raises it.
        OpenPipes();
        AddComponent(Document(), edit);
        LetTheColleagueTakePipes();
        prompts.Expect("保存失败").Showing("未获得编辑权限").Press("确定");
        ui.Click("[data-action=save]");
        ExpectReadOnlyWithTheColleagueEditing();
    }

    /// Whether every rescued copy, and there is one, holds an element of that name.
    static bool RescuedCopiesHold(const std::wstring& name)
    {
        const QStringList copies = rox::ILocalCacheManager::Get()->GetRescuedCopies();
        // all_of is true for an empty list, hence the separate test for emptiness. A copy that
        // cannot be read gives a null document and counts as not holding the element.
        return !copies.isEmpty() && std::all_of(copies.begin(), copies.end(), [&](const QString& path) {
            const auto document = tund::IDocument::FromFile(path.toStdWString());
            return document && FindByName(*document, name);
        });
    }

    // Checks the loss of the permission in each place that shows it: the page's card and list, the
    // window's title, the document itself and the reply to the page's getworkunit message. They
    // are updated at different moments, so the first ones are waited for.
    void ExpectReadOnlyWithTheColleagueEditing()
    {
        const QString card = "[data-role=open-work-unit]";
        EXPECT_TRUE(ui.Shows(card, "只读"));
        // The comma joins two selectors, so a save button or a publish button alone is enough to
        // fail this.
        EXPECT_TRUE(ui.Lacks(card + " [data-action=save], " + card + " [data-action=publish]"));
        EXPECT_TRUE(ui.Shows("[data-name=管道]", "李工编辑中"));
        EXPECT_TRUE(WaitFor([] { return MainWindow().windowTitle().contains("只读"); }))
            << MainWindow().windowTitle().toStdString();
        EXPECT_TRUE(Document().IsReadOnly());
        EXPECT_THAT(page.Send("getworkunit").toStdString(), testing::HasSubstr(R"("readonly":"1")"));
    }

    /// Uploads a new file of that name into the documents, as the page does.
    void Upload(const QString& name)
    {
        // The file is written and closed before the dialog hands out its path, so the upload finds
        // the content on disk. The helper ends in the transfers view, where callers look for the
        // row named after the file.
        QFile file(Sandbox::Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("content") > 0);
        file.close();
        ui.EnterProject("demo-project");
        ui.ShowView("files");
        prompts.Expect("选择上传文件").Choose(file.fileName());
        ui.Click("[data-folder=folder-documents] [data-action=upload]");
        ui.ShowView("transfers");
    }

    /// The lists of transfers that the service has told the page of since.
    static QList<QJsonArray> Told(const QSignalSpy& spy)
    {
        // Gives one list per signal, in the order sent. A signal that carried an empty list stays
        // as an empty entry, so callers can tell "told of nothing" from "not told".
        QList<QJsonArray> lists;
        for (const QList<QVariant>& arguments : spy)
            lists << arguments.at(0).toJsonArray();
        return lists;
    }

    RealPage ui;
};

TEST_F(PageControls, ShowTheSessionAndEveryViewWithNamesAsText)
{
    // Taken as HTML this would become an image without any text, and the search for the literal
    // string below would fail. Finding it shows that the name was inserted as text.
    const QString markup = "<img src=x onerror=alert(1)>";
    rox::admin::AddWorkUnit({"unit-markup", markup, "team-mep"});
    EXPECT_TRUE(ui.Shows("[data-role=user]", "张工"));
    EXPECT_TRUE(ui.Shows("[data-role=environment]", "production"));
    ui.EnterProject("demo-project");
    EXPECT_TRUE(ui.Shows("[data-team=team-mep] [data-work-unit=unit-markup]", markup));
    rox::admin::RemoveWorkUnit("unit-markup");
    OpenPipes();

    // Each view is paired with a text that appears only once its content is drawn. With eight
    // views and two themes the loops below take sixteen screenshots, named like page-files-dark.
    const std::pair<QString, QString> views[] = {
        {"projects", "滨江商务园"},   {"workUnits", "给排水与消防"}, {"links", "风管"},
        {"files", "一层平面图.dwg"},  {"templates", "样板"},         {"issues", "还没有问题"},
        {"settings", "demo-project"}, {"transfers", "没有上传"},
    };
    for (const auto& [theme, themeName] :
         {std::pair(zelt::ETheme::Light, "light"), std::pair(zelt::ETheme::Dark, "dark")}) {
        // The theme is set on the native panel and has to arrive in the page as an attribute of
        // its root element. Waiting for it first keeps the screenshots from catching the old
        // colours.
        vesk::ZeltCollaborationPanel::get()->setTheme(theme);
        EXPECT_TRUE(ui.Shows(QString("html[data-theme=%1]").arg(themeName)));
        for (const auto& [view, text] : views) {
            ui.ShowView(view);
            EXPECT_TRUE(ui.Shows("#view", text)) << view.toStdString();
            ui.Screenshot("page-" + view + '-' + themeName);
        }
    }
}

TEST_F(PageControls, MinimiseThePanelShowTipsAndLogOut)
{
    const QWidget& panel = *vesk::ZeltCollaborationPanel::getQtWidget();
    // Taken before minimising, since choosing a view later must bring back exactly this width,
    // whatever it was.
    const int fullWidth = panel.width();
    ui.Click("[data-action=minimize]");
    EXPECT_EQ(panel.width(), 48);
    ui.Hover("[data-view=files]");
    EXPECT_TRUE(WaitFor([] { return zelt::Balloon::get()->isVisible(); }));
    // Choosing a view from the minimised rail does two things that are checked at once, without
    // waiting: it hides the tip and widens the panel again.
    ui.ShowView("files");
    EXPECT_FALSE(zelt::Balloon::get()->isVisible());
    EXPECT_EQ(panel.width(), fullWidth);

    Run(L"OpenSampleDocumentCommand");
    EXPECT_TRUE(ui.Shows("[data-project=sample-project]"));

    ui.Click("[data-action=logout]");
    EXPECT_FALSE(rox::IUserAuthorization::Get()->IsLoggedIn());
}

TEST_F(PageControls, TheRailsTipsStandBesideThePanelClearOfItsContent)
{
    const QWidget& panel = *vesk::ZeltCollaborationPanel::getQtWidget();
    const zelt::Balloon& balloon = *zelt::Balloon::get();
    ui.EnterProject("demo-project");
    // The empty string stands for the first pass, with the panel at full width; the second pass
    // minimises it first. Both passes make the same checks, so the tip has to follow the panel's
    // width.
    for (const char* shrink : {"", "[data-action=minimize]"}) {
        if (*shrink)
            ui.Click(shrink);
        ui.Hover("[data-view=issues]");
        EXPECT_TRUE(WaitFor([&] { return balloon.isVisible(); }));
        // Compared in screen coordinates: the balloon's left edge may not lie left of the panel's
        // right edge. For a panel 48 wide whose left edge is at 100, the balloon has to start at
        // 148 or further right.
        EXPECT_GE(balloon.x(), panel.mapToGlobal(QPoint(panel.width(), 0)).x()) << shrink;

        const double middle =
            ui.Evaluate(
                  "(r => r.top + r.height / 2)(document.querySelector('[data-view=issues]').getBoundingClientRect())")
                .toDouble();
        // The middle of the button is measured in the page's viewport and the balloon's centre in
        // the panel, so this relies on both having the same top edge and scale. Two units of
        // difference are allowed for rounding.
        EXPECT_LE(std::abs(panel.mapFromGlobal(balloon.geometry().center()).y() - middle), 2) << shrink;
        ui.Screenshot(QString("page-tip") + (*shrink ? "-minimized" : ""));
        // The tip has to be gone before the next pass, or the next wait for a visible balloon
        // would be met by the old one.
        ui.Hover("[data-view=issues]", false);
        EXPECT_TRUE(WaitFor([&] { return !balloon.isVisible(); }));
    }
}

TEST_F(PageControls, CreateAProjectAndTellWhyTheListsCannotBeFetched)
{
    ui.Click("[data-action=create-project]");
    ui.Type("[data-field=name]", "新园区");
    // The network is down for the first submit and up for the second. Nothing is typed in between,
    // so the project can get its name only if the form kept it.
    rox::Faults::SetNetworkDown(true);
    ui.Click("[data-action=submit]");
    EXPECT_TRUE(ui.Shows("[data-form=name]")) << "what was typed must stay";
    rox::Faults::SetNetworkDown(false);
    ui.Click("[data-action=submit]");
    EXPECT_TRUE(ui.Shows("[data-role=project]", "新园区"));
    EXPECT_EQ(rox::admin::GetProjects().back().ownerAccount, "designer1");

    // From here the session is invalid though nobody logged out. The page has to name that reason
    // where the list would stand, and offer the login that clears it.
    rox::Faults::ExpireSession();
    ui.ShowView("files");
    EXPECT_TRUE(ui.Shows("[data-role=failure]", "登录已失效"));
    // The password field is recognised by its echo mode, so the test does not depend on its object
    // name. Return confirms the dialog.
    prompts.Expect("designer1").Do([](QWidget& dialog) {
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
            if (field->echoMode() == QLineEdit::Password) {
                QTest::keyClicks(field, "vesk-demo");
                QTest::keyClick(field, Qt::Key_Return);
            }
        }
    });
    ui.Click("[data-action=login]");
    EXPECT_TRUE(ui.Lacks("[data-role=failure]"));
}

TEST_F(PageControls, AnEmptyFieldIsRefusedInChinese)
{
    ui.Click("[data-action=create-project]");
    ui.Click("[data-action=submit]");
    EXPECT_TRUE(ui.Shows("[data-form=name]"));
    // validationMessage is empty for a field that passes, so this one comparison shows both that
    // the empty name was refused and in which language.
    EXPECT_EQ(ui.Evaluate("document.querySelector('[data-field=name]').validationMessage"), "请填写此字段。");
}

// A name of only NUL, spaces or other characters that show nothing is refused as an empty one; one that holds them
// beside others is stored as it stands.
TEST_F(PageControls, ANameThatShowsNothingIsEmptyAndOneThatHoldsANulIsKept)
{
    // Built from a QChar because a C string literal would end at its first NUL and give an empty
    // string instead of one character.
    const QString nul(QChar(0));
    // Asks the service anew at each call, so the checks below see what is stored now and not a
    // list from before the operation.
    const auto project = [this] { return ui.Call("project", {{"projectId", demo::Project}})["data"].toObject(); };
    const auto named = [](const QJsonArray& list, const char* key, const QString& name) {
        return std::any_of(list.begin(), list.end(), [&](const QJsonValue& item) { return item[key] == name; });
    };
    // One entry for each operation that takes a name: how its arguments are built round the name,
    // and how to find out whether that name was stored. A further operation needs only another
    // entry here.
    const struct
    {
        const char* operation;
        std::function<QJsonObject(const QString& name)> arguments;
        std::function<bool(const QString& name)> isStored;
    } entries[] = {
        {"createIssue",
         [](const QString& name) {
             return QJsonObject{{"datasetId", demo::Pipes}, {"title", name}, {"location", QJsonObject()}};
         },
         [&](const QString& name) { return named(project()["issues"].toArray(), "title", name); }},
        {"editWorkUnit",
         [](const QString& name) {
             return QJsonObject{{"datasetId", demo::Pipes}, {"name", name}, {"teamId", demo::MepTeam}};
         },
         [&](const QString& name) { return named(project()["workUnits"].toArray(), "name", name); }},
        {"createProject",
         [](const QString& name) {
             return QJsonObject{{"name", name}};
         },
         [&](const QString& name) { return named(ui.Call("projects")["data"].toArray(), "name", name); }},
    };
    // The first is a single NUL; the second is two NULs, a space and a tab; the third mixes
    // zero-width characters, a wide space, a control character and a character beyond U+FFFF.
    // QString holds that last one as two units, so a check that looks at single units would
    // misjudge it.
    const QString blanks[] = {nul, nul + nul + " \t", QString::fromUtf8("\u200b\ufeff\u3000\a\U000E0020")};
    const QString kept = "管" + nul + "道";
    for (const auto& [operation, arguments, isStored] : entries) {
        SCOPED_TRACE(operation);
        for (const QString& blank : blanks) {
            // Written as JSON, a NUL shows as an escape in the failure message, where the raw
            // character would be invisible.
            SCOPED_TRACE(QJsonDocument(QJsonArray{blank}).toJson().toStdString());
            EXPECT_EQ(ui.Call(operation, arguments(blank))["error"].toString().toStdString(), "名称不能为空");
            EXPECT_FALSE(isStored(blank));
        }
        // The name is three characters long with the NUL in the middle. The lookup compares whole
        // strings, so a name cut off at the NUL, which would be just 管, would not count as stored.
        EXPECT_TRUE(ui.Call(operation, arguments(kept)).contains("data"));
        EXPECT_TRUE(isStored(kept));
    }
}

TEST_F(PageControls, CarryOutWhatTheWorkUnitDialogsAnswer)
{
    // Reads the store at each call and takes the last entry, so it relies on new work units being
    // appended. After the creation it gives the new unit, and after the copy it gives the clone.
    const auto newest = [] { return rox::admin::GetWorkUnits("demo-project").back(); };
    // The returned function runs later, when the dialog opens, so it captures name and button by
    // value; references to these temporaries would be dangling by then.
    const auto enterName = [](const QString& name, const QString& button) {
        return [=](QWidget& dialog) {
            dialog.findChild<QLineEdit*>("nameEdit")->setText(name);
            QTest::keyClick(dialog.findChild<QComboBox*>("subItemPicker"), Qt::Key_Down);
            EXPECT_TRUE(Press(dialog, button));
        };
    };
    ui.EnterProject("demo-project");

    prompts.Expect("创建工作单元").Do(enterName("喷淋", "创建"));
    ui.Click("[data-action=create-work-unit]");
    // The id follows the work unit through the renaming below: the row first shows 喷淋 and then
    // 消火栓, so it could not be found by one name throughout.
    const QString createdId = QString::fromStdString(newest().id);
    EXPECT_TRUE(ui.Shows(QString("[data-work-unit='%1']").arg(createdId), "喷淋"));

    prompts.Expect("修改工作单元信息").Do(enterName("消火栓", "确定"));
    ui.Click("[data-name=喷淋] [data-action=edit]");
    EXPECT_TRUE(ui.Shows(QString("[data-work-unit='%1']").arg(createdId), "消火栓"));
    EXPECT_EQ(rox::admin::GetBuildingsOf(createdId).size(), 1);

    prompts.Expect("复制工作单元到...").Press("复制");
    ui.Click("[data-name=管道] [data-action=clone]");
    const QString cloneId = QString::fromStdString(newest().id);
    // A clone in the same project gets a number behind the name of its source, here 管道 and then
    // (1).
    EXPECT_EQ(newest().name, L"管道(1)");
    EXPECT_EQ(rox::admin::GetBuildingsOf(cloneId), QStringList("building-1"));

    // The clone keeps the content that it shares with its source when that is deleted.
    const QByteArray content = rox::admin::GetVersions("unit-pipes").back().bytes;
    rox::admin::RemoveWorkUnit("unit-pipes");
    EXPECT_TRUE(rox::admin::GetVersions(cloneId).at(0).bytes == content);
}

// The window kept the version that the document had before the upload until its next edit, and after a retried upload
// even then. Each job waits until the transfer list shows it, and so until the window has drawn what the command did,
// so that it cannot end before.
TEST_F(PageControls, TheWindowShowsTheVersionOfASaveOrPublishFromTheToolbarOnceItHasEnded)
{
    OpenPipes();
    ui.ShowView("transfers");
    host::MainWindow& window = application->GetWindow();
    const auto properties = [&] { return VisibleText(*window.findChild<host::PropertyPanel*>()); };
    const auto showsVersion = [&](int version) {
        // The line breaks make the number match as a whole: version 1 is looked for as 1 followed
        // by a line break, which a text with version 12 does not contain.
        return WaitFor([&] { return properties().contains("版本\n" + QString::number(version) + '\n'); });
    };
    // Sends a fresh edit by a toolbar command in two observable steps. While jobs are held, the
    // new one is listed in state 0, waiting; after the release it has to reach state 2, ended
    // well, with the text given in shown. The component is added first so that the document has
    // something to send.
    const auto runHeld = [&](const std::wstring& commandId, const QString& shown) {
        AddComponent(Document(), L"新管");
        rox::Faults::HoldJobs(true);
        window.FindAction(commandId)->trigger();
        EXPECT_TRUE(ui.Shows("[data-job][data-state='0']"));
        rox::Faults::HoldJobs(false);
        EXPECT_TRUE(ui.Shows("[data-job][data-state='2']", shown));
    };
    ASSERT_TRUE(showsVersion(1)) << properties().toStdString();

    runHeld(L"veskSaveDatasetByClientCommand", "已保存");
    EXPECT_TRUE(showsVersion(2)) << properties().toStdString();

    prompts.Expect("您正在将“管道”提交至“滨江商务园”:").Press("提交");
    runHeld(L"veskPublishDatasetByClientCommand", "已提交");
    EXPECT_TRUE(showsVersion(3)) << properties().toStdString();

    // The upload told only how its first attempt ended, and the transfer list had handled the failure of its version.
    AddComponent(Document(), L"又一根管");
    // Only the next upload fails, so the retry below can succeed. The versions run 1 at opening, 2
    // after the save, 3 after the publish, still 3 after the failure and 4 after the retry.
    rox::Faults::FailOperation("UploadDatasetJob", rox::ErrorCode::Network(), 1);
    window.FindAction(L"veskSaveDatasetByClientCommand")->trigger();
    EXPECT_TRUE(ui.Shows("[data-job]", "设备网络异常"));
    EXPECT_TRUE(showsVersion(3)) << properties().toStdString();
    rox::Faults::HoldJobs(true);
    ui.Click("[data-action=retry]");
    EXPECT_TRUE(ui.Shows("[data-job][data-state='0']"));
    rox::Faults::HoldJobs(false);
    // Asks for the absence of any job in another state, so it covers the retried upload as well as
    // the two earlier jobs.
    EXPECT_TRUE(ui.Lacks("[data-job]:not([data-state='2'])"));
    EXPECT_TRUE(showsVersion(4)) << properties().toStdString();
    EXPECT_EQ(rox::admin::GetVersions(demo::Pipes).size(), 4u);
}

TEST_F(PageControls, SaveAndRetryAFailedJob)
{
    OpenPipes();
    // Marking the document as modified is enough to make the save upload it; no element needs to
    // change.
    Document().SetModified(true);
    rox::Faults::FailOperation("UploadDatasetJob", rox::ErrorCode::Network(), 1);
    ui.Click("[data-action=save]");
    EXPECT_TRUE(ui.Shows("[data-role=open-work-unit]", "保存失败"));

    ui.ShowView("transfers");
    EXPECT_TRUE(ui.Shows("[data-job]", "设备网络异常"));
    ui.Screenshot("page-failed-job");
    ui.Click("[data-action=retry]");
    EXPECT_TRUE(ui.Shows("[data-job][data-state='2']"));
    EXPECT_TRUE(ui.Lacks("[data-role=notice]"));
    // One version from the demo data and one from the retry. A failed attempt that had stored
    // something would make it three.
    EXPECT_EQ(rox::admin::GetVersions("unit-pipes").size(), 2u);
}

// The retried job said that the colleague edits the work unit, but the card stayed 编辑中 with 保存 and 提交, the
// window had no 只读, and no copy was rescued: the edit lived only as unsent work.
TEST_F(PageControls, ARetryThatAColleagueHasTakenThePermissionFromMeanwhileEndsReadOnlyWithTheEditRescued)
{
    OpenPipes();
    AddComponent(Document(), L"重试的管道");
    // A second connection to the service's SQLite store, under its own name so that it does not
    // replace a connection already registered.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(os::StoreDirectory() + "/store.db");
    ASSERT_TRUE(other.open());
    // BEGIN IMMEDIATE takes SQLite's write lock at once. The lock belongs to the connection and
    // not to the query, so it outlasts this temporary object and keeps other writers out until the
    // connection closes.
    ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
    ui.Click("[data-action=save]");
    ui.ShowView("transfers");
    ASSERT_TRUE(ui.Shows("[data-job] [data-action=retry]"));
    ASSERT_TRUE(ui.Shows("[data-job]", "协同存储正忙"));
    // Closing gives up the open transaction and with it the lock. This has to come before the
    // takeover, so that the retry meets the lost permission and no longer a busy store.
    other.close();
    QSqlDatabase::removeDatabase("other");
    LetTheColleagueTakePipes();

    ui.Click("[data-job] [data-action=retry]");
    EXPECT_TRUE(ui.Shows("[data-job]", "工作单元正在其他应用程序中编辑"));
    // A busy store can be tried again, so that failure had a retry button; a permission held by
    // somebody else cannot be won by repeating, so the button has to be gone.
    EXPECT_TRUE(ui.Lacks("[data-job] [data-action=retry]"));
    EXPECT_TRUE(ui.Shows("[data-rescued] [data-role=reason]", "工作单元正在其他应用程序中编辑"));
    ui.Screenshot("page-retry-refused-permission-taken");
    ui.ShowView("workUnits");
    ExpectReadOnlyWithTheColleagueEditing();
    EXPECT_TRUE(RescuedCopiesHold(L"重试的管道"));
}

// It asked the service twice at every push of the job lists.
TEST_F(PageControls, AskForTheNameOfAJobsWorkUnitOnlyOnceWhenTheServiceHasNone)
{
    OpenPipes();
    Document().SetModified(true);
    ui.Click("[data-action=save]");
    // The job must have ended before its work unit is closed and removed, because the test needs a
    // listed job whose unit the service no longer knows.
    ASSERT_TRUE(WaitForJobs());
    Run(L"veskCloseDatasetCommand");
    rox::admin::RemoveWorkUnit("unit-pipes");
    ui.ShowView("workUnits");
    // Makes the page fetch its data again. Once the unit has gone from the list, the page can
    // learn the job's name only by asking the service.
    yel::YelICollaborationPanel::Get()->GetWebWidget()->NotifyApplicationChanged();
    ASSERT_TRUE(ui.Lacks("[data-work-unit=unit-pipes]"));

    const int before = rox::Faults::GetCallCount("Page.projectIdOf");
    for (int push = 0; push < 4; ++push)
        vesk::FollowJobsOnPage();
    vesk::ZeltCollaborationPanel::get()->setTheme(zelt::ETheme::Dark); // Told after the lists, and seen.
    ASSERT_TRUE(ui.Shows("html[data-theme=dark]"));
    // Four pushes may cause one question, so the answer that there is no such unit has to be
    // remembered like a found one. Without that the count would grow with each push.
    EXPECT_EQ(rox::Faults::GetCallCount("Page.projectIdOf"), before + 1);
    ui.ShowView("transfers");
    // With no name to be had, the job is listed under the general word for a work unit.
    EXPECT_TRUE(ui.Shows("[data-job]", "工作单元"));
}

// The reason was told in the add-in's window; "cancel" itself tells only that nothing was sent.
TEST_F(PageControls, SayOnlyThatARefusedSaveOrPublishDidNotHappen)
{
    OpenPipes();
    Document().SetModified(true);
    rox::Faults::SetNetworkDown(true);
    const std::pair<QString, QString> refusals[] = {{"save", "未保存"}, {"publish", "未提交"}};
    for (const auto& [action, text] : refusals) {
        prompts.Expect("请找到有网络连接的环境并及时保存或提交设计数据").Press("确定");
        ui.Click("[data-action=" + action + ']');
        EXPECT_TRUE(ui.Shows("[data-role=notice]", text)) << action.toStdString();
        // Shows is met by a text that contains the words, so this compares the whole notice: a
        // reason added behind 未保存 would pass the line above and fail here.
        EXPECT_EQ(ui.Text("[data-role=notice] span"), text) << action.toStdString();
    }
    // Neither refusal may clear the mark, or the edit would look saved and could be lost on
    // closing.
    EXPECT_TRUE(Document().IsModified());
}

// A colleague who takes the permission does not tell the one who had it: the next save learns it.
TEST_F(PageControls, ShowThatTheColleagueWhoTookThePermissionNowEditsTheWorkUnit)
{
    OpenPipes();
    colleague.Answer("重复打开提醒", "解除编辑状态");
    colleague.Answer("解除编辑状态提醒", "解除编辑");
    ASSERT_EQ(colleague.Open(demo::Pipes), replies::Ok);

    Document().SetModified(true);
    prompts.Expect("保存失败").Showing("未获得编辑权限").Press("确定");
    ui.Click("[data-action=save]");
    const QString card = "[data-role=open-work-unit]";
    EXPECT_TRUE(ui.Shows(card, "只读"));
    EXPECT_TRUE(ui.Lacks(card + " [data-action=save], " + card + " [data-action=publish]"));
    EXPECT_TRUE(ui.Shows("[data-name=管道]", "李工编辑中"));
    // The colleague's name has to replace the former editor's and not stand beside it.
    EXPECT_FALSE(ui.Text("[data-name=管道]").contains("张工")) << ui.Text("[data-name=管道]").toStdString();
    // The property panel is native and is redrawn apart from the page, so it needs a wait of its
    // own.
    EXPECT_TRUE(WaitFor([] { return VisibleText(*MainWindow().findChild<host::PropertyPanel*>()).contains("只读"); }))
        << VisibleText(*MainWindow().findChild<host::PropertyPanel*>()).toStdString();
    ui.Screenshot("page-permission-taken");

    // Closing gives back nothing, since the permission is the colleague's now.
    tund::IDocumentManager::Get()->CloseCurrentDocument();
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), colleague.Account());
}

// Automatic caching is off, as by default: the edit is nowhere but in the document when the save is refused.
TEST_F(PageControls, AnEditThatARefusedSaveCannotSendOutlivesTheQuitAsARescuedCopy)
{
    ASSERT_FALSE(rox::IApplication::Get()->GetAutoCache());
    // Leaves the window read-only with an edit that the service has refused. From here on the
    // rescued copy is what carries it.
    SaveAnEditThatATakeoverRefuses(L"找回的管道");
    EXPECT_TRUE(WaitFor([&] { return record.notices.join('\n').contains("找回的副本"); }))
        << record.notices.join('\n').toStdString();
    Screenshot(MainWindow(), "permission-taken-edit-rescued");
    for (QWidget* toast : MainWindow().findChildren<QWidget*>()) {
        // inherits compares the class name as text, so the toast can be found without including
        // its header.
        if (toast->inherits("zelt::Toast") && toast->isVisible())
            Screenshot(*toast, "permission-taken-edit-rescued-notice");
    }

    // 文件 › 退出 has nothing to ask: the edit is kept. The window goes, and then the documents, as at the end of
    // the program, which is not ended here, so that the same one opens the work unit again.
    Run(L"riCloseApplication");
    ASSERT_FALSE(MainWindow().isVisible());
    tund::IDocumentManager::Get()->CloseAllDocuments();
    MainWindow().show();

    // The colleague still holds the permission, so opening again asks first, and read-only is the
    // choice that leaves it there. What opens is the cloud's content, without the refused edit.
    prompts.Expect("重复打开提醒").Press("只读打开");
    ASSERT_EQ(page.Open(demo::Pipes), replies::ReadOnly);
    EXPECT_FALSE(FindByName(Document(), L"找回的管道"));
    ui.ShowView("transfers");
    EXPECT_TRUE(ui.Shows("[data-rescued]", "管道"));
    // The colleague saved nothing: the cloud has no newer version, which all copies were said to be kept for.
    EXPECT_TRUE(ui.Shows("[data-rescued] [data-role=reason]", "工作单元正在其他应用程序中编辑"));
    ui.Screenshot("page-rescued-copy-reason");

    QMenu* copies = nullptr;
    // The menu is found by its title; the conditional keeps an earlier match when later menus have
    // other titles.
    for (QMenu* menu : MainWindow().findChildren<QMenu*>())
        copies = menu->title() == "找回的副本" ? menu : copies;
    ASSERT_TRUE(copies);
    // The menu is not shown; sending the signal by hand lets it fill its entries as it would just
    // before opening.
    emit copies->aboutToShow();
    ASSERT_THAT(copies->actions(), testing::SizeIs(1));
    copies->actions().first()->trigger();
    EXPECT_TRUE(FindByName(Document(), L"找回的管道"));
    // A rescued copy opens as a plain local document without a work unit behind it, so saving it
    // cannot reach the one that the colleague is editing.
    EXPECT_TRUE(tund::IDatasetManager::Get()->GetDataset(&Document()) == nullptr);
}

// The save's checks have passed, and the job is refused in the transfer.
TEST_F(PageControls, AColleagueWhoTakesThePermissionDuringTheUploadLeavesTheWindowReadOnlyAndTheEditKept)
{
    OpenPipes();
    AddComponent(Document(), L"上传中的管道");
    // Holding the jobs opens a gap between the save's checks and the transfer. The takeover falls
    // into that gap, and the release then lets the upload run into the refusal.
    rox::Faults::HoldJobs(true);
    ui.Click("[data-action=save]");
    LetTheColleagueTakePipes();
    rox::Faults::HoldJobs(false);

    ExpectReadOnlyWithTheColleagueEditing();
    ASSERT_TRUE(WaitForJobs());
    EXPECT_TRUE(WaitFor([] { return RescuedCopiesHold(L"上传中的管道"); }));
    // The refused upload must leave nothing in the cloud; the rescued copy checked above is where
    // the edit went.
    EXPECT_FALSE(FindByName(*CloudDocument(demo::Pipes), L"上传中的管道"));
    ui.Screenshot("page-permission-taken-during-upload");
}

TEST_F(PageControls, ShowAWorkUnitOpenedOfflineAsReadOnlyAndTheServiceOnceOnlineAgain)
{
    OpenPipes();
    // The work unit is opened online once and closed before the connection is switched off, so the
    // offline opening below has been preceded by a normal one.
    tund::IDocumentManager::Get()->CloseCurrentDocument();
    rox::IApplication::Get()->SetOnline(false);

    // As the offline list opens it.
    Run(L"openDatasetCmd", {{L"datasetId", L"unit-pipes"}, {L"projectId", L"demo-project"}, {L"datasetVersion", -1}});
    ASSERT_TRUE(Document().IsReadOnly());
    const QString card = "[data-role=open-work-unit]";
    // The first pass checks the page as the opening left it, the second after a click on reload.
    // Failing again while offline must not make the card show an editable work unit.
    for (const char* retry : {"", "[data-action=reload]"}) {
        if (*retry)
            ui.Click(retry);
        EXPECT_TRUE(ui.Shows("[data-role=failure]", "当前为离线模式")) << retry;
        EXPECT_TRUE(ui.Shows(card, "只读")) << retry;
        EXPECT_FALSE(ui.Text(card).contains("编辑中")) << retry;
        EXPECT_TRUE(ui.Lacks(card + " [data-action=save], " + card + " [data-action=publish]")) << retry;
    }
    ui.Screenshot("page-read-only");

    // The click toggles the dialog's checkbox and the save button applies it, which ends offline
    // mode.
    prompts.Expect("离线设置").Do([](QWidget& dialog) {
        dialog.findChild<QCheckBox*>()->click();
        EXPECT_TRUE(Press(dialog, "保存"));
    });
    Run(L"veskOfflineSettingCommand");
    // No reload is clicked here: the page has to notice by itself that the service is back. The
    // open document remains read-only, since being online does not give it the permission.
    EXPECT_TRUE(ui.Lacks("[data-role=failure]"));
    EXPECT_TRUE(ui.Shows(card, "只读"));
}

TEST_F(PageControls, AskForTheTransfersWithoutMakingAFolder)
{
    const QString cache = Sandbox::Path("home/cache/downloads");
    // The folder has to be gone beforehand, or its presence at the end would say nothing about who
    // made it.
    ASSERT_TRUE(QDir(cache).removeRecursively());
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(ui.Call("transfers"), (QJsonObject{{"data", QJsonArray()}}));
    EXPECT_FALSE(QFileInfo::exists(cache));
}

TEST_F(PageControls, KeepTheRailsCountOfFailuresToTheSessionThatHadThem)
{
    OpenPipes();
    Document().SetModified(true);
    rox::Faults::FailOperation("UploadDatasetJob", rox::ErrorCode::Network(), 1);
    ui.Click("[data-action=save]");
    const QString badge = "[data-view=transfers] .count.bad";
    // The failure is counted on the rail in the session in which it happened. This is the state
    // that the new sessions below must not inherit.
    ASSERT_TRUE(ui.Shows(badge, "1"));

    tund::IDocumentManager::Get()->CloseCurrentDocument();

    // The dialog starts the jobs' timer; a login without it does not. Either way the new page lists the job
    // at once, under its work unit's name, though no project is chosen.
    for (const bool byDialog : {true, false}) {
        // Both passes log out and in again as the same account, so the failed job is still its
        // own. The list keeps it in state 3, while the badge has to start without it.
        ui.Click("[data-action=logout]");
        ASSERT_FALSE(rox::IUserAuthorization::Get()->IsLoggedIn());
        if (byDialog) {
            prompts.Expect("登录Tarvek账号").Do([](QWidget& dialog) {
                dialog.findChild<QLineEdit*>("lineEdit_account")->setText(demo::Designer1);
                auto* password = dialog.findChild<QLineEdit*>("lineEdit_password");
                password->setText(demo::Password);
                QTest::keyClick(password, Qt::Key_Return);
            });
            Run(L"ROXLoginCmd");
        } else {
            LogIn();
        }
        ui.ShowView("transfers");
        EXPECT_TRUE(ui.Shows("[data-job][data-state='3']", "管道")) << "the job is still listed, " << byDialog;
        EXPECT_TRUE(ui.Lacks(badge)) << byDialog;
    }
}

TEST_F(PageControls, FollowAProjectFileUpAndDownToWhereItWentOrWhyItFailed)
{
    constexpr qint64 MiB = 1 << 20;
    const QString local = Sandbox::Path("big.dwg");
    // The temporary QFile creates the file and closes it at the end of the statement; resize then
    // gives it its length without any content being written.
    QFile(local).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::resize(local, 3 * MiB));
    ui.EnterProject("demo-project");

    // The transfer stops at 1 of 3 MiB, which the page shows as 33%. The download below stops at 2
    // of 3, and its 66.7 is shown as 66, so the percentage is cut off and not rounded up.
    rox::Faults::HoldTransfersAt(MiB);
    UploadDrawing(ui, prompts, local);
    EXPECT_TRUE(ui.Shows("[data-file-job='big.dwg'] [data-role=progress]", "1.0 MiB / 3.0 MiB · 33%"));
    ui.Screenshot("page-upload-progress");
    // An empty optional lifts the hold and lets the transfer run to its end.
    rox::Faults::HoldTransfersAt(std::nullopt);
    EXPECT_TRUE(ui.Shows("[data-file-job='big.dwg']", "已上传"));

    // The file is clicked in one view and followed in another, hence the two changes of view. The
    // answer to the file dialog is queued before the click that opens it.
    const auto download = [&](const QString& target) {
        ui.ShowView("files");
        prompts.Expect("下载文件").Choose(target);
        ui.Click("[data-name='big.dwg'] [data-action=download]");
        ui.ShowView("transfers");
    };
    const QString target = Sandbox::Path("downloads/big.dwg");
    rox::Faults::HoldTransfersAt(2 * MiB);
    download(target);
    EXPECT_TRUE(ui.Shows("[data-role=notice]", "正在下载 big.dwg"));
    EXPECT_TRUE(ui.Shows("[data-download='big.dwg'] [data-role=progress]", "2.0 MiB / 3.0 MiB · 66%"));
    rox::Faults::HoldTransfersAt(std::nullopt);
    EXPECT_TRUE(ui.Shows("[data-role=notice]", "big.dwg 已下载到 " + target));
    EXPECT_TRUE(ui.Shows("[data-download='big.dwg'] [data-role=path]", target));
    EXPECT_EQ(QFileInfo(target).size(), 3 * MiB);

    rox::Faults::HoldTransfersAt(MiB);
    download(Sandbox::Path("downloads/again.dwg"));
    EXPECT_TRUE(ui.Shows("[data-download='again.dwg'] [data-role=progress]", "1.0 MiB / 3.0 MiB"));
    // The network goes down while the transfer is held, and only then is the hold lifted. In the
    // other order the download could finish before it met the fault.
    rox::Faults::SetNetworkDown(true);
    rox::Faults::HoldTransfersAt(std::nullopt);
    EXPECT_TRUE(ui.Shows("[data-role=notice]", "again.dwg 下载失败：无法连接到服务器"));
    EXPECT_TRUE(ui.Shows("[data-download='again.dwg'][data-state='3']", "无法连接到服务器"));
    // One MiB had already arrived when the download failed, and nothing of it may stay under the
    // chosen name, where it would pass for the whole file.
    EXPECT_FALSE(QFileInfo::exists(Sandbox::Path("downloads/again.dwg")));
}

TEST_F(PageControls, ListOnlyTheTransfersOfTheAccountThatIsLoggedIn)
{
    Upload("mine.txt");
    ASSERT_TRUE(ui.Shows("[data-file-job='mine.txt']", "已上传"));
    const QString target = Sandbox::Path("downloads/plan.dwg");
    // Held after one byte, the download is certainly under way, in state 1, when the account logs
    // out.
    rox::Faults::HoldTransfersAt(1);
    ui.ShowView("files");
    prompts.Expect("下载文件").Choose(target);
    ui.Click("[data-name='一层平面图.dwg'] [data-action=download]");
    ui.ShowView("transfers");
    ASSERT_TRUE(ui.Shows("[data-download='plan.dwg'][data-state='1']"));

    // The download ends while nobody is logged in, and nobody is told of it.
    QSignalSpy told(&ui.Service(), SIGNAL(transfersChanged(QJsonArray)));
    // Remembers how many pushes there were, so that the last check looks at those since the
    // logout; the earlier ones named the file rightly.
    const qsizetype pushedBefore = page.pushes.size();
    ui.Click("[data-action=logout]");
    ASSERT_FALSE(rox::IUserAuthorization::Get()->IsLoggedIn());
    rox::Faults::HoldTransfersAt(std::nullopt);
    // The file at its final path shows that the download has ended. Logging in before that would
    // test a running download instead of one that ended unheard.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(target).isFile(); }));

    LogIn(demo::Designer2);
    ASSERT_TRUE(ui.Shows("[data-role=user]", "李工"));
    ui.ShowView("transfers");
    EXPECT_TRUE(ui.Shows("#view", "没有上传的任务"));
    EXPECT_TRUE(ui.Shows("#view", "没有下载的任务"));
    EXPECT_FALSE(ui.Text().contains(target));
    EXPECT_EQ(ui.Call("transfers"), (QJsonObject{{"data", QJsonArray()}}));
    // The spy was set up before the logout, so this covers whatever the page was told during the
    // change of accounts: a list may be sent, but it has to be empty.
    for (const QJsonArray& list : Told(told))
        EXPECT_EQ(list, QJsonArray());
    EXPECT_THAT(page.pushes.mid(pushedBefore).filter("mine.txt"), testing::IsEmpty());
}

// Another account that logged in in the same home saw the copy, in the transfers view and the menu, and opened it.
TEST_F(PageControls, ARescuedCopyIsListedAndOpenedOnlyByTheAccountThatMadeIt)
{
    const QString earlier = os::HomeDirectory() + "/rescued/早先的管道.vesk";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(earlier).path()));
    // This copy is written straight into the folder, so nothing records whose it is. The checks
    // below expect it to be listed for each account.
    ASSERT_TRUE(tund::IDocument::Create()->WriteFile(earlier.toStdWString()));
    SaveAnEditThatATakeoverRefuses(L"张工的管道");
    tund::IDocumentManager::Get()->CloseCurrentDocument();
    const QStringList copies = rox::ILocalCacheManager::Get()->GetRescuedCopies();
    ASSERT_EQ(copies.size(), 2) << copies.join('\n').toStdString();
    // The list starts with the copy just rescued; the comparison below makes sure of it. It is a
    // reference into copies, which therefore has to stay unchanged.
    const QString& own = copies.first();
    ASSERT_NE(own, earlier);

    // Reads the entries as a person would find them, letting the menu fill itself first. Without
    // such a menu the result is an empty list.
    const auto menuItems = [] {
        QMenu* menu = nullptr;
        for (QMenu* candidate : MainWindow().findChildren<QMenu*>())
            menu = candidate->title() == "找回的副本" ? candidate : menu;
        QStringList items;
        if (menu) {
            emit menu->aboutToShow();
            for (const QAction* action : menu->actions())
                items << action->text();
        }
        return items;
    };
    rox::admin::AddUser({"user-outsider", "outsider", "王工"}, demo::Password);
    // Tries both the colleague from the demo data and an account that was only just added. Each
    // sees the copy without an owner and no trace of the other one's.
    for (const QString& account : {demo::Designer2, QString("outsider")}) {
        SCOPED_TRACE(account.toStdString());
        LogIn(account);
        ui.ShowView("transfers");
        EXPECT_TRUE(ui.Shows("[data-rescued]", "早先的管道"));
        EXPECT_FALSE(ui.Text().contains(QFileInfo(own).fileName())) << ui.Text().toStdString();
        EXPECT_EQ(menuItems(), QStringList{"早先的管道.vesk"});

        // Opening by path goes past the lists, so leaving the copy out of them would not be
        // enough: the opening itself has to refuse another account.
        prompts.Expect("打开失败").Showing("另一个账号").Close();
        Run(L"joOpenProjectCmd", {{L"filepath", own.toStdWString()}});
        EXPECT_FALSE(HasDocument());
    }

    LogIn(demo::Designer1);
    ui.ShowView("transfers");
    EXPECT_TRUE(ui.Shows("[data-rescued]", QFileInfo(own).fileName()));
    // For its maker the menu holds both copies, the newly rescued one before the earlier one.
    EXPECT_EQ(menuItems(), (QStringList{QFileInfo(own).fileName(), "早先的管道.vesk"}));
    Run(L"joOpenProjectCmd", {{L"filepath", own.toStdWString()}});
    EXPECT_TRUE(FindByName(Document(), L"张工的管道"));
}

TEST_F(PageControls, ShowARetriedUploadAsWaitingAndThenUnderWay)
{
    rox::Faults::FailOperation("UploadFileJob", rox::ErrorCode::Network(), 1);
    Upload("mine.txt");
    ASSERT_TRUE(ui.Shows("[data-file-job='mine.txt']", "无法连接到服务器"));

    std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
    rox::IJobManager::Get()->GetAllJobs(jobs);
    ASSERT_EQ(jobs.size(), 1u);
    // Held before the retry is sent, so that the job stays in the waiting state long enough to be
    // seen.
    rox::Faults::HoldJobs(true);
    // A retry names the job by its id together with its time of creation, both sent as text.
    page.Send("retryjob", {{"jobid", QString::fromStdString(jobs[0]->GetJobId())},
                           {"createjobtime", QString::number(jobs[0]->GetCreateTime())}});
    EXPECT_TRUE(ui.Shows("[data-file-job='mine.txt']", "等待上传"));
    // The failure of the first attempt has to disappear as soon as the job waits again, not only
    // when it succeeds.
    EXPECT_TRUE(ui.Lacks("[data-file-job='mine.txt'] .error"));

    // The transfer is held before the jobs are released. Otherwise the small file could be
    // uploaded before the page was seen to show it under way.
    rox::Faults::HoldTransfersAt(1);
    rox::Faults::HoldJobs(false);
    EXPECT_TRUE(ui.Shows("[data-file-job='mine.txt']", "正在上传"));
    rox::Faults::HoldTransfersAt(std::nullopt);
    EXPECT_TRUE(ui.Shows("[data-file-job='mine.txt']", "已上传"));
}

// A colleague logged in to the same application sent the person's failed upload again through the page: it ran as the
// colleague and was refused, and the person's own line then read 此任务属于另一个账号 in place of its own failure.
TEST_F(PageControls, ShowAJobThatAColleagueSentAgainWithItsOwnFailure)
{
    rox::Faults::FailOperation("UploadFileJob", rox::ErrorCode::Network(), 1);
    Upload("mine.txt");
    const QString line = "[data-file-job='mine.txt']";
    ASSERT_TRUE(ui.Shows(line, "无法连接到服务器"));
    std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
    rox::IJobManager::Get()->GetAllJobs(jobs);
    ASSERT_EQ(jobs.size(), 1u);
    // Kept because the same request is sent twice: by the colleague, who is refused, and later by
    // the owner, for whom the job runs.
    const QJsonObject retry{{"jobid", QString::fromStdString(jobs[0]->GetJobId())},
                            {"createjobtime", QString::number(jobs[0]->GetCreateTime())}};

    LogIn(demo::Designer2);
    EXPECT_EQ(DataOf(page.Send("retryjob", retry))["errormessage"], "此任务属于另一个账号");

    LogIn(demo::Designer1);
    // Whatever the colleague's request might have started has to be over before the row is read,
    // or the old text could be seen just before it changed.
    ASSERT_TRUE(WaitForJobs());
    ui.ShowView("transfers");
    EXPECT_TRUE(ui.Shows(line, "无法连接到服务器"));
    EXPECT_TRUE(ui.Shows(line, "上传失败"));
    // Looks at the whole page, so the refusal may not turn up in a notice either.
    EXPECT_FALSE(ui.Text().contains("另一个账号")) << ui.Text().toStdString();

    page.Send("retryjob", retry);
    EXPECT_TRUE(ui.Shows(line, "已上传"));
}

TEST_F(PageControls, HearThatAnUploadWhichCouldNotBeQueuedHasFailed)
{
    const QString path = Sandbox::Path("late.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("content") > 0);
    file.close();
    // Listens to the service directly and is set up before the upload, since the failure may be
    // told within that very call.
    QSignalSpy told(&ui.Service(), SIGNAL(transfersChanged(QJsonArray)));

    rox::IApplication::Get()->Close(); // As at the exit.
    EXPECT_FALSE(
        rox::ICollaborationFileManager::UploadFileByJob("demo-project", L"folder-documents", path.toStdWString(), L""));
    // Started again after the refused call, so the news of the failure is awaited with the
    // application running.
    rox::IApplication::Get()->Start();

    // Takes the last entry of the last list told. Before the first signal there is no list to take
    // it from, so an empty object stands in and the wait goes on.
    const auto last = [&] { return told.isEmpty() ? QJsonObject() : Told(told).last().last().toObject(); };
    EXPECT_TRUE(WaitFor([&] { return last()["state"] == 3; })) << QJsonDocument(last()).toJson().toStdString();
    EXPECT_EQ(last()["name"], "late.txt");
    EXPECT_EQ(last()["error"], "协同服务已关闭");
}

} // namespace

// Each request clears the result that the add-in keeps of an opening, so the page keeps still until
// it has heard the end, also when the document changes while a question waits.
TEST_F(PageControls, SendNothingWhileAWorkUnitOpensFromTheRecentList)
{
    // The levels are stored again unchanged. Storing them is enough for the add-in to say that
    // they have changed, and that question is what interrupts the opening.
    const std::wstring levels = rox::admin::GetConfig(demo::Building1, rox::ConfigType::LevelSet).value().content;
    rox::admin::PutConfig(demo::Building1, rox::ConfigType::LevelSet, QString::fromStdWString(levels));
    ui.EnterProject(demo::Project);
    // Wraps both directions of the web channel and logs each message, with > for what the page
    // sends and < for what it receives. heardWhileOpening counts the matches from the opening push
    // up to the opened push; until the latter has come, it counts to the end of the log.
    ui.Evaluate(R"(
        window.heard = [];
        const transport = qt.webChannelTransport, send = transport.send, receive = transport.onmessage;
        transport.send = message => (heard.push('>' + message), send.call(transport, message));
        transport.onmessage = message => (heard.push('<' + JSON.stringify(message.data)), receive(message));
        window.heardWhileOpening = pattern => {
            const start = heard.findIndex(text => text.includes('openinglatelyworkunit'));
            const end = heard.findIndex(text => text.includes('openedlatelyworkunit'));
            return heard.slice(start, end < 0 ? undefined : end).filter(text => text.match(pattern)).length;
        };)");

    // This runs while the opening waits for its answer, so the log has its start but no end yet,
    // and the page must have been told of the opening exactly once.
    prompts.Expect("云端项目标高已发生变化").Do([this](QWidget& window) {
        EXPECT_EQ(ui.Evaluate("heardWhileOpening(/openinglatelyworkunit/)").toInt(), 1);
        // Gives the page its chance to go wrong: it waits until a message from the service has
        // arrived and the page is no longer busy. The optional backslashes in the pattern allow
        // for message data that was text already, whose quotes are escaped when logged.
        EXPECT_TRUE(WaitFor([this] {
            return ui
                .Evaluate("heardWhileOpening(/\"object\\\\?\":\\\\?\"service/) > 0 && "
                          "!document.body.hasAttribute('data-busy')")
                .toBool();
        }));
        EXPECT_TRUE(Press(window, "立即更新"));
    });
    // As the start page's recent list opens it.
    Run(L"openDatasetCmd", {{L"projectId", demo::Project.toStdWString()},
                            {L"datasetId", demo::Pipes.toStdWString()},
                            {L"datasetVersion", 1},
                            {L"latestOpened", false}});
    ASSERT_TRUE(ui.Shows("[data-role=open-work-unit]", "编辑中"));
    // Counts only sent messages that carry an action name, so other traffic on the channel does
    // not matter. If one is found, the whole log is printed.
    EXPECT_EQ(ui.Evaluate("heardWhileOpening(/^>.*actionname/)").toInt(), 0)
        << ui.Evaluate("heard.join('\\n')").toString().toStdString();
}
