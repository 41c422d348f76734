/*
 * Shows a web page in a Qt widget and joins it to the collaboration channel. UiWidget counts the
 * loads and passes them to PageFrame, which builds the browser view only when there is something
 * to show. Each load first decides whether the page gets the web channel, then resets
 * WebConnection, and navigates last. Pushed messages wait in WebConnection until the page calls
 * start; the page's requests go through the event loop and are answered by call id.
 */
#include "LocalPageScheme.h"
#include "Text.h"
#include "WebObjects.h"

#include <rox/ICollaborationUiConfig.h>
#include <rox/ICollaborationUiWidget.h>

#include <QPointer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace rox {
namespace {

bool IsSamePage(const QUrl& first, const QUrl& second)
{
    return first.matches(second, QUrl::RemoveQuery | QUrl::RemoveFragment);
}

bool IsPanelPage(const QUrl& address)
{
    return IsSamePage(address, QUrl(ToQt(ICollaborationUiConfig::Get()->GetPageUrl())));
}

/// A page that goes only where the application sends it, so no other page can come by its channel.
class ConfinedPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

    // The address is set before load(), because the navigation that follows is checked against it.
    void Go(const QUrl& address)
    {
        m_allowed = address;
        load(address);
    }

private:
    bool acceptNavigationRequest(const QUrl& address, NavigationType, bool isMainFrame) override
    {
        // Frames within the page are refused whatever their address. In the main frame the query
        // and the fragment may change, the rest may not.
        return isMainFrame && IsSamePage(address, m_allowed);
    }

    // The source is left out: its address may hold the access token.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString&) override
    {
        if (level == ErrorMessageLevel)
            qWarning("page, line %d: %s", line, qUtf8Printable(message));
    }

    QUrl m_allowed;
};

/// The number of the page of the address that a widget is made with; each Load brings the next. No page
/// has 0, which stands for a page without the channel.
constexpr int FirstLoad = 1;

// The view is built late, and m_page tells whether it exists. CreateView sets all the raw pointers
// below together, so a non-null m_page means that the others can be used too.
class PageFrame : public QWidget
{
public:
    PageFrame(QWidget* parent, std::shared_ptr<ICollaborationChannel> channel, const QString& address)
        : QWidget(parent)
        , m_channel(std::move(channel))
        , m_home(address)
        , m_address(address)
    {
        setObjectName("collaborationPage");
        (new QVBoxLayout(this))->setContentsMargins({});
    }

    /// `number` counts the loads that were asked for, this one included.
    void Load(const QString& address, int number)
    {
        // Both are stored before the early return, so that a later showEvent loads the latest
        // address under its right number.
        m_address = address;
        m_loadNumber = number;
        const bool blank = address.isEmpty() || address.startsWith("about:blank");
        if (blank && !m_page)
            return;
        if (!m_page)
            CreateView();

        const QUrl url(blank ? "about:blank" : address);
        // Only the configured panel page and the address given at construction get the channel.
        // Any other page is still shown, but finds neither "connection" nor "service".
        const bool trusted = !blank && (IsPanelPage(url) || IsSamePage(url, m_home));
        m_page->setWebChannel(trusted ? m_webChannel : nullptr);
        // This comes before the navigation, so that the new page's start() answers its own number
        // and messages pushed from now on are kept for it.
        m_connection->AwaitPage(number);
        m_page->Go(m_scheme->Serve(url));
    }

    void NotifyApplicationChanged()
    {
        if (m_service)
            emit m_service->applicationChanged();
    }

private:
    void showEvent(QShowEvent*) override
    {
        // A widget is shown many times, but only a show without a view loads; later ones leave the
        // running page alone.
        if (!m_page)
            Load(m_address, m_loadNumber);
    }

    void CreateView()
    {
        auto* view = new QWebEngineView(this);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        view->setAcceptDrops(false);

        // This profile writes nothing to the disk, the token included. Made after the view, it outlives it.
        auto* profile = new QWebEngineProfile(this);
        m_scheme = new LocalPageScheme(profile);
        m_page = new ConfinedPage(profile, view);
        view->setPage(m_page);
        layout()->addWidget(view);

        // The page owns the channel, which in turn owns the connection and the service, so all of
        // them go with the page.
        m_webChannel = new QWebChannel(m_page);
        m_connection = new WebConnection(m_channel, m_webChannel);
        m_webChannel->registerObject("connection", m_connection);
        m_service = new WebService(m_webChannel);
        m_webChannel->registerObject("service", m_service);
    }

    const std::shared_ptr<ICollaborationChannel> m_channel;
    const QUrl m_home;
    QString m_address;
    int m_loadNumber = FirstLoad;
    LocalPageScheme* m_scheme = nullptr;
    ConfinedPage* m_page = nullptr;
    QWebChannel* m_webChannel = nullptr;
    WebConnection* m_connection = nullptr;
    WebService* m_service = nullptr;
};

class UiWidget : public ICollaborationUiWidget
{
public:
    UiWidget(QWidget* parent, std::shared_ptr<ICollaborationChannel> channel, const std::string& address)
        : m_frame(new PageFrame(parent, std::move(channel), ToQt(address)))
        , m_address(address)
    {}

    // A parent widget deletes its frame itself, so only a frame without one is deleted here. The
    // QPointer is null when Qt has already destroyed the frame.
    ~UiWidget() override
    {
        if (m_frame && !m_frame->parent())
            delete m_frame;
    }

    QWidget* GetWidget() const override { return m_frame; }
    std::string GetAddress() const override { return m_address; }
    int GetLoadCount() const override { return m_loadCount; }

    void Load(const std::string& address) override
    {
        m_address = address;
        ++m_loadCount;
        // The first call gives number 2, even if the initial address, number 1, was never shown.
        if (m_frame)
            m_frame->Load(ToQt(address), FirstLoad + m_loadCount);
    }

    void NotifyApplicationChanged() override
    {
        if (m_frame)
            m_frame->NotifyApplicationChanged();
    }

private:
    QPointer<PageFrame> m_frame;
    std::string m_address;
    int m_loadCount = 0;
};

} // namespace

WebConnection::WebConnection(std::shared_ptr<ICollaborationChannel> channel, QObject* parent)
    : QObject(parent)
    , m_channel(std::move(channel))
{
    connect(m_channel->GetPageConnection(), &PageConnection::Pushed, this, &WebConnection::Push);
}

int WebConnection::start()
{
    m_pageListens = true;
    // The list is emptied before anything is emitted, so a second start() repeats no message.
    for (const QString& message : std::exchange(m_undelivered, {}))
        emit pushed(message);
    return m_load;
}

void WebConnection::AwaitPage(int load)
{
    m_load = load;
    m_pageListens = false;
    m_undelivered.clear();
}

void WebConnection::Push(const QString& message)
{
    constexpr int MostUndelivered = 100; // A page may never come to listen.
    // When 100 messages wait, the next is dropped and the older ones stay.
    if (m_pageListens)
        emit pushed(message);
    else if (m_undelivered.size() < MostUndelivered)
        m_undelivered << message;
}

void WebConnection::request(const QString& callId, const QString& message)
{
    // Not from within the browser engine's call: a dialog's loop there would stop every page.
    const auto handle = [self = QPointer(this), channel = m_channel, callId, message] {
        channel->GetPageConnection()->Request(message.toStdString(), [self, callId](const std::string& reply) {
            if (self)
                emit self->replied(callId, ToQt(reply));
        });
    };
    // The call is dropped if this object is gone before its turn comes. Once it runs, its copy of
    // the channel pointer keeps the channel alive, and the guarded `self` discards a reply that
    // comes too late.
    QMetaObject::invokeMethod(this, handle, Qt::QueuedConnection);
}

std::shared_ptr<ICollaborationUiWidget> ICollaborationUiWidget::Create(QWidget* parent,
                                                                       std::shared_ptr<ICollaborationChannel> channel,
                                                                       const std::string& address)
{
    return channel ? std::make_shared<UiWidget>(parent, std::move(channel), address) : nullptr;
}

} // namespace rox
