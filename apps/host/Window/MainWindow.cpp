/*
 * Puts the host's window together from menus, toolbar, start page, document page and status bar,
 * and keeps them in step with the platform. Events start a timer whose timeout calls Update, which
 * refreshes title, commands, document page and status bar in one go; a change of the current view
 * also switches the page at once. Update has an effect only between Start and Stop. On closing,
 * confirmClose goes through the open documents in turn until one of them refuses, which keeps the
 * application open.
 */
#include "MainWindow.h"

#include "CommandMenus.h"
#include "Commands/HostCommand.h"
#include "DocumentPage.h"
#include "StartPage.h"
#include "StatusBar.h"

#include <rox/IApplication.h>
#include <rox/ILocalCacheManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/DebugMode.h>
#include <tund/HostEvents.h>
#include <tund/IAction.h>
#include <tund/ICommandManager.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/CollaborationMessageBox.h>
#include <zelt/ZeltExtensionUtils.h>

#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>

namespace host {
namespace {

constexpr QSize PreferredSize(1360, 860);
constexpr std::chrono::minutes CacheInterval(1);

/// Names the person too, since several people's windows may stand side by side.
QString TitleFor(const tund::IDocument* document)
{
    const rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    QString product = "VESK 机电设计";
    if (session->IsLoggedIn())
        product.prepend(QString::fromStdWString(session->GetUserName()) + " - ");
    if (!document)
        return product;
    // For a modified, read-only document “Tower” and a logged-in “User”, this gives “Tower *（只读） -
    // User - ” and then the product.
    return QString::fromStdWString(document->GetName()) + (document->IsModified() ? " *" : "") +
           (document->IsReadOnly() ? "（只读）" : "") + " - " + product;
}

void FillWithDebugModes(QMenu* menu)
{
    menu->clear();
    for (const tund::DebugMode* mode : tund::DebugModeManager::Singleton().GetDebugModes()) {
        // A menu shows the text after a tab in its shortcut column, so the mode's name stands to
        // the right of its title.
        QAction* action = menu->addAction(QString::fromStdWString(mode->title + L"\t" + mode->name));
        action->setCheckable(true);
        action->setChecked(mode->IsOn());
        // Connected after setChecked, so that showing the present state does not set the mode
        // again. The name is captured by value because the handler runs long after the loop.
        QObject::connect(action, &QAction::toggled,
                         [name = mode->name](bool on) { tund::DebugModeManager::Singleton().SetDebugMode(name, on); });
    }
}

void FillWithRescuedCopies(QMenu* menu)
{
    menu->clear();
    for (const QString& path : rox::ILocalCacheManager::Get()->GetRescuedCopies()) {
        // A single “&” in a menu text marks the mnemonic and would vanish: “A&B” has to be passed
        // as “A&&B” to be shown as it is.
        menu->addAction(QFileInfo(path).fileName().replace("&", "&&"), [path] {
            RunCommand(L"joOpenProjectCmd", {{L"filepath", path.toStdWString()}});
        });
    }
    if (menu->isEmpty())
        menu->addAction("（无）")->setEnabled(false);
}

/// A read-only work unit cannot be saved: what was changed in it is kept as a rescued copy, and only when that
/// cannot be written is the person asked.
bool MayLeaveReadOnly(tund::IUiDocument& uiDocument)
{
    using Option = vesk::MessageBoxOptions;

    tund::IDocument& document = *uiDocument.GetDocument();
    tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(&document);
    if (!dataset || dataset->RescueUnsavedEdits())
        return true;

    // Brings the document to the front, so that the person sees what the question is about.
    tund::IUiDocumentViewManager::Get()->SetCurrentUiDocument(&uiDocument);
    return vesk::CollaborationMessageBox::ShowStrong(
               L"退出提示",
               L"“" + document.GetName() + L"”是只读的，其修改未能保留为本地副本，直接关闭将丢失这些修改。",
               {Option::CloseWithoutSaving, Option::Cancel}) == Option::CloseWithoutSaving;
}

/// With auto cache on, a work unit's edits are kept in the local cache and offered at its next open: only what was
/// changed since they were last cached is at stake, and the add-in's own close prompt says so in the same words.
std::wstring UnsavedEditsText(const tund::IDocument& document)
{
    if (IsWorkUnit(document) && rox::IApplication::Get()->GetAutoCache())
        return L"您的设计尚未保存，直接关闭可能造成数据丢失，是否继续？";
    return L"“" + document.GetName() + L"”有未保存的修改，直接关闭将丢失这些修改。";
}

/// False when the application has to stay. A work unit that is saved keeps it open for the upload.
bool MayLeave(tund::IUiDocument& uiDocument)
{
    using Option = vesk::MessageBoxOptions;

    tund::IDocument& document = *uiDocument.GetDocument();
    if (!document.IsModified())
        return true;
    // Has to come before the question below, which offers to save.
    if (document.IsReadOnly())
        return MayLeaveReadOnly(uiDocument);

    tund::IUiDocumentViewManager::Get()->SetCurrentUiDocument(&uiDocument);
    const Option answer = vesk::CollaborationMessageBox::ShowStrong(
        L"退出提示", UnsavedEditsText(document), {Option::SaveFirst, Option::CloseWithoutSaving, Option::Cancel});
    // Only these two answers are left here: closing without saving lets the application go,
    // cancelling keeps it.
    if (answer != Option::SaveFirst)
        return answer == Option::CloseWithoutSaving;
    if (!IsWorkUnit(document))
        return tund::UiDocumentViewUtils::SaveLocalDocument(document);
    // The false returned next also ends the round in confirmClose, so the documents after this one
    // are not asked until the window is closed again.
    RunCommand(L"SyncToCloudCmd");
    return false;
}

} // namespace

// Members are initialised in the order of their declaration. m_commands has to stay ahead of the
// two pages, whose constructors receive it.
MainWindow::MainWindow()
    : m_commands(new CommandMenus(menuBar()))
    , m_pages(new QStackedWidget)
    , m_startPage(new StartPage(*this, *m_commands))
    , m_documentPage(new DocumentPage(*m_commands))
    , m_statusBar(new StatusBar)
{
    setWindowIcon(zelt::Icon(L":/images/Product").toQIcon());
    setContextMenuPolicy(Qt::NoContextMenu);
    // Caps each dimension on its own: with 1280 by 1000 available, the window becomes 1280 by 860.
    resize(PreferredSize.boundedTo(screen()->availableSize()));

    m_pages->addWidget(m_startPage);
    m_pages->addWidget(m_documentPage);
    workBench()->desktop()->arrangementArea()->setContent(m_pages);
    setStatusBar(m_statusBar);
    AddToolBar();
    AddRescuedCopies(m_commands->GetMenu("文件"));
    AddThemeSwitch(m_commands->GetMenu("视图"));

    QMenu* debugModes = m_commands->GetMenu("开发")->addMenu("调试开关");
    connect(debugModes, &QMenu::aboutToShow, this, [debugModes] { FillWithDebugModes(debugModes); });
    FollowEvents();
}

MainWindow::~MainWindow()
{
    Stop();
}

void MainWindow::AddToolBar()
{
    // Commands for local documents and for work units stand side by side, as the toolbar leaves
    // out those whose action is hidden. Each id must also be in the command table, or GetAction
    // has no action to give.
    const std::vector<const wchar_t*> groups[] = {
        {L"joSaveProjectCmd", L"veskSaveDatasetByClientCommand", L"veskPublishDatasetByClientCommand",
         L"veskDatasetSaveAsCommand", L"joCloseProjectCmd", L"veskCloseDatasetCommand"},
        {L"hostUndoCmd", L"hostAddLevelCmd", L"hostAddGridCmd", L"hostAddComponentCmd"},
        {L"hostZoomToFitCmd"},
    };
    m_toolBar = addToolBar("工具栏");
    m_toolBar->setMovable(false);
    for (const auto& group : groups) {
        if (!m_toolBar->actions().isEmpty())
            m_toolBar->addSeparator();
        // The toolbar becomes the action's second associated widget, which makes
        // CommandMenus::Update keep it current without its menu being opened.
        for (const wchar_t* commandId : group)
            m_toolBar->addAction(m_commands->GetAction(commandId));
    }
}

void MainWindow::AddRescuedCopies(QMenu* menu)
{
    auto* copies = new QMenu("找回的副本", menu);
    // Both inserts go directly before the save action, so their order counts: the submenu lands
    // first and the separator then slips in between the two. With the table's own separator above,
    // the submenu forms a group by itself.
    menu->insertMenu(m_commands->GetAction(L"joSaveProjectCmd"), copies);
    menu->insertSeparator(m_commands->GetAction(L"joSaveProjectCmd"));
    connect(copies, &QMenu::aboutToShow, this, [copies] { FillWithRescuedCopies(copies); });
    connect(rox::ILocalCacheManager::Get(), &rox::ILocalCacheManager::CopyRescued, this, [] {
        zelt::PostAnnouncement(L"未上传的修改已保留为本地副本，可从“文件 - 找回的副本”打开",
                               zelt::AnnouncementLevel::Warning);
    });
}

void MainWindow::AddThemeSwitch(QMenu* menu)
{
    using zelt::ETheme;
    menu->addSeparator();
    QAction* dark = menu->addAction("深色主题");
    dark->setObjectName("darkTheme");
    dark->setCheckable(true);
    dark->setChecked(zelt::BaseUtil::currentTheme() == ETheme::Dark);
    // `triggered` fires when the person picks the entry but not on setChecked. The handler below
    // can thus tick the entry after a theme change from elsewhere without setting the theme again.
    connect(dark, &QAction::triggered, this,
            [this](bool on) { workBench()->setTheme(on ? ETheme::Dark : ETheme::Light); });
    connect(workBench(), &zelt::WorkBench::themeChanged, dark,
            [dark](ETheme theme) { dark->setChecked(theme == ETheme::Dark); });
}

void MainWindow::FollowEvents()
{
    // With the default interval of zero, the timer fires once the event loop gets to it. Each
    // further event merely restarts it, so ten changes within one turn lead to a single Update.
    m_updateTimer.setSingleShot(true);
    connect(&m_updateTimer, &QTimer::timeout, this, &MainWindow::Update);
    connect(&m_cacheTimer, &QTimer::timeout, this, [] { tund::IDatasetManager::Get()->CacheUnsavedEdits(); });

    using Events = tund::HostEvents;
    // QTimer::start is overloaded; this picks the one without arguments, which fits signals
    // whatever they carry.
    const auto updateSoon = qOverload<>(&QTimer::start);
    connect(workBench(), &zelt::WorkBench::statusOutdated, &m_updateTimer, updateSoon);
    connect(Events::Get(), &Events::commandFinished, &m_updateTimer, updateSoon);
    connect(Events::Get(), &Events::documentChanged, &m_updateTimer, updateSoon);
    connect(Events::Get(), &Events::documentSaved, &m_updateTimer, updateSoon);
    connect(Events::Get(), &Events::selectionChanged, &m_updateTimer, updateSoon);
    connect(Events::Get(), &Events::actionsChanged, &m_updateTimer, updateSoon);
    connect(Events::Get(), &Events::uiViewAboutToClose, &m_updateTimer, updateSoon);
    connect(Events::Get(), &Events::currentUiViewChanged, &m_updateTimer, updateSoon);
    // Switches the page without waiting for the timer, so that page and toolbar already match the
    // document when the delayed Update comes.
    connect(Events::Get(), &Events::currentUiViewChanged, &m_updateTimer, [this] { ShowCurrentPage(); });
    // Not put off like the updates: the handler reads the document, which has to happen before it
    // is closed.
    connect(Events::Get(), &Events::uiDocumentAboutToClose, this, &MainWindow::AnnounceClosing);
}

void MainWindow::Start()
{
    // Must be set before the call to Update below, which otherwise returns at once and would leave
    // the window with an outdated title and actions.
    m_running = true;
    m_cacheTimer.start(CacheInterval);
    ShowCurrentPage();
    Update();
    show();
}

void MainWindow::Stop()
{
    m_running = false;
    m_cacheTimer.stop();
    hide();
}

QAction* MainWindow::FindAction(const std::wstring& commandId)
{
    CommandAction* action = m_commands->GetAction(commandId);
    // An action that only its menu offers may not have been updated since the menu was last open,
    // so it is refreshed before the caller reads its state.
    if (action)
        action->Update();
    return action;
}

void MainWindow::Update()
{
    // A timer started before Stop can still fire afterwards, and events keep arriving while the
    // window is hidden; both end here.
    if (!m_running)
        return;
    setWindowTitle(TitleFor(ShownDocument()));
    m_commands->Update();
    m_documentPage->Update();
    m_statusBar->Update();
}

void MainWindow::ShowCurrentPage()
{
    using State = zelt::WorkBench::State;
    const bool hasDocument = ShownDocument() != nullptr;
    workBench()->setState(hasDocument ? State::DocumentOpen : State::StartPage);
    // The two pages are of unrelated pointer types, so one is cast to QWidget to give the
    // conditional a common type.
    m_pages->setCurrentWidget(hasDocument ? static_cast<QWidget*>(m_documentPage) : m_startPage);
    m_toolBar->setVisible(hasDocument);
}

void MainWindow::AnnounceClosing(const tund::IUiDocument* uiDocument)
{
    // Only the closing of a work unit is announced, and not while the application is silent or
    // this window is stopped.
    if (!m_running || zelt::ZeltExtensionUtils::isApplicationSilent() || !IsWorkUnit(*uiDocument->GetDocument()))
        return;
    zelt::ProjectDisplayEventArgs args(zelt::ProjectDisplayEventArgs::Kind::Closing);
    zelt::NotificationCenter::get()->send(zelt::ENotificationChannel::Application, args);
}

bool MainWindow::confirmClose()
{
    if (!VeskZeltMainWindow::confirmClose())
        return false;
    // Running actions are cancelled before the documents are looked at, so that MayLeave judges
    // their state without an action still under way.
    tund::ActionStack::Get()->CancelAll();
    const std::vector<tund::IUiDocument*> shown = tund::IUiDocumentViewManager::Get()->GetAllUiDocuments();
    // all_of stops at the first false. If the first of three documents may go and the second is
    // cancelled, the third is never asked. No document is closed here, so the first one stays open
    // as well.
    return std::all_of(shown.begin(), shown.end(), [](tund::IUiDocument* each) { return MayLeave(*each); });
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc is handled here and not passed to the base class. It goes to the topmost action as long
    // as there is one, and clears the selection only when the stack is empty, so ending an action
    // does not also cost the person the selection through this handler.
    if (event->key() != Qt::Key_Escape)
        VeskZeltMainWindow::keyPressEvent(event);
    else if (tund::ActionStack::Get()->IsEmpty())
        tund::ISelection::Get()->Clear();
    else
        tund::ActionStack::Get()->CancelTop();
}

} // namespace host
