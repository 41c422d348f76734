/*
 * Drives the live page by running JavaScript in its web view and by calling the service object on
 * its web channel. Actions go through WithElement, which waits for the page to rest, acts on one
 * element and waits again, while checks poll through Becomes. The view is looked up anew for each
 * use, since the page can be replaced between calls. Actions that find no page or element in time
 * throw, whereas Shows and Lacks return false when only their condition fails.
 */
#include "RealPage.h"

#include "Prompts.h"
#include "Wait.h"
#include "Widgets.h"

#include <yel/YelICollaborationPanel.h>

#include <rox/ICollaborationUiWidget.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QtWebChannel/QWebChannel>
#include <QtWebEngineWidgets/QWebEngineView>

#include <optional>
#include <stdexcept>

namespace support {
namespace {

QString Literal(const QString& text)
{
    // JSON does the escaping. The text sits in an array that is indexed at once, so a"b becomes
    // ["a\"b"][0], which JavaScript reads as the original text.
    return QString(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) + "[0]";
}

/// An expression for the list of the visible elements that match.
QString Visible(const QString& selector)
{
    // An element that is not rendered, as under display: none, has no client rects and drops out.
    return "[...document.querySelectorAll(" + Literal(selector) + ")].filter(e => e.getClientRects().length)";
}

} // namespace

void RealPage::Click(const QString& selector)
{
    WithElement(selector, "element.click()");
}

void RealPage::Type(const QString& selector, const QString& text)
{
    // Selecting first makes the insertion replace the old value. Unlike setting the value from a
    // script, insertText also fires the input event that the page may listen for.
    WithElement(selector, "element.select(); document.execCommand('insertText', false, " + Literal(text) + ")");
}

void RealPage::Hover(const QString& selector, bool inside)
{
    // Only listeners for the event react. No pointer moves, so CSS :hover rules do not apply.
    WithElement(selector,
                "element.dispatchEvent(new MouseEvent(" + Literal(inside ? "mouseenter" : "mouseleave") + "))");
}

void RealPage::ShowView(const QString& name)
{
    Click("[data-view=" + name + ']');
}

void RealPage::EnterProject(const QString& projectId)
{
    ShowView("projects");
    Click("[data-project='" + projectId + "'] [data-action=enter]");
}

bool RealPage::Shows(const QString& selector, const QString& text)
{
    return Becomes(Visible(selector) + ".some(e => e.innerText.includes(" + Literal(text) + "))");
}

bool RealPage::Lacks(const QString& selector)
{
    // Without this wait, a page that has yet to draw the element would pass as one that lacks it.
    WaitUntilIdle();
    return Becomes(Visible(selector) + ".length === 0");
}

QString RealPage::Text(const QString& selector)
{
    return Evaluate(Visible(selector) + ".map(e => e.innerText).join('\\n')").toString();
}

QVariant RealPage::Evaluate(const QString& script)
{
    if (!WaitFor([&] { return FindView(); }))
        throw std::logic_error("No real page is shown");
    // The callback may come after this function has given up, so it shares ownership of the
    // result. The optional tells a missing answer from one that is itself empty, as when a script
    // gives undefined.
    const auto result = std::make_shared<std::optional<QVariant>>();
    FindView()->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });

    // A page that is replaced meanwhile never answers.
    constexpr int GiveUpAfterMs = 10'000;
    // On a timeout the invalid QVariant reads as false, so a polling caller sees a condition that
    // does not hold yet.
    return QTest::qWaitFor([&] { return result->has_value(); }, GiveUpAfterMs) ? **result : QVariant();
}

QObject& RealPage::Service()
{
    if (!WaitFor([&] { return FindView() && FindView()->page()->webChannel(); }))
        throw std::logic_error("No real page is shown");
    QObject* service = FindView()->page()->webChannel()->registeredObjects().value("service");
    if (!service)
        throw std::logic_error("The page has no service");
    return *service;
}

QJsonObject RealPage::Call(const QString& operation, const QJsonObject& arguments)
{
    QJsonObject answer;
    // The method is looked up by name at run time, and the answer stays empty if none fits.
    QMetaObject::invokeMethod(&Service(), "call", Q_RETURN_ARG(QJsonObject, answer), Q_ARG(QString, operation),
                              Q_ARG(QJsonObject, arguments));
    return answer;
}

void RealPage::Screenshot(const QString& name)
{
    if (qEnvironmentVariableIsEmpty("VESK_SCREENSHOTS"))
        return;
    WaitUntilIdle();
    QTest::qWait(300); // Nothing tells when the browser's picture has reached the widget.
    support::Screenshot(*FindView(), name);
}

QWebEngineView* RealPage::FindView() const
{
    const auto panelPage = yel::YelICollaborationPanel::Get()->GetWebWidget();
    // A window of its own takes precedence over the panel. With neither there is no view, and
    // callers get null.
    const QWidget* holder = m_window ? m_window : panelPage ? panelPage->GetWidget() : nullptr;
    return holder ? holder->findChild<QWebEngineView*>() : nullptr;
}

void RealPage::WaitUntilIdle()
{
    // At rest means that the body has data-ready and lacks data-busy. While there is no such body
    // the query gives null, and the wait goes on.
    if (!Becomes("!!document.querySelector('body[data-ready]:not([data-busy])')"))
        throw std::logic_error("The page does not come to rest:\n" + Text().toStdString());
}

int RealPage::LatestLoad() const
{
    const QWebEngineView* view = FindView();
    const QWebChannel* channel = view ? view->page()->webChannel() : nullptr;
    QObject* connection = channel ? channel->registeredObjects().value("connection") : nullptr;
    // Zero stands for no view, channel or connection, and Becomes then leaves out its check of the
    // load.
    int load = 0;
    if (connection)
        QMetaObject::invokeMethod(connection, "load", Q_RETURN_ARG(int, load));
    return load;
}

bool RealPage::Becomes(const QString& script)
{
    // Until the new page is ready, the one that it replaces still answers.
    return WaitFor([&] {
        const int load = LatestLoad();
        // With load 3, a body still marked ready for load 2 gives false whatever the script says.
        // The script is filled in last, so a placeholder such as %2 in its own text is left alone.
        const QString onLatest = QString("document.body?.dataset.ready === '%1' && (%2)").arg(load).arg(script);
        return Evaluate(load ? onLatest : script).toBool();
    });
}

void RealPage::WithElement(const QString& selector, const QString& statement)
{
    WaitUntilIdle();
    // Takes the first visible match that is not disabled. With none the script gives false and is
    // tried again, so a button that is enabled late still gets its click.
    const QString script = "(element => { if (!element) return false; element.focus(); " + statement +
                           "; return true; })(" + Visible(selector) + ".find(e => !e.disabled))";

    // QTest::qWaitFor may ask its condition again after it has held.
    bool done = false;
    if (!WaitFor([&] { return done = done || Evaluate(script).toBool(); }))
        throw std::logic_error(("The page offers no " + selector + ":\n" + Text()).toStdString());
    // Lets the work that the action started settle before the caller looks at the page.
    WaitUntilIdle();
}

void UploadDrawing(RealPage& ui, Prompts& prompts, const QString& local)
{
    ui.ShowView("files");
    // The expectation has to stand before the click that raises the file dialog, or the dialog
    // would be treated as unexpected.
    prompts.Expect("选择上传文件").Choose(local);
    ui.Click("[data-folder=folder-drawings] [data-action=upload]");
    ui.ShowView("transfers");
}

} // namespace support
