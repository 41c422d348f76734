#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QVariant>

class QWebEngineView;
class QWidget;

namespace support {

class Prompts;

/// Works the real page in the browser engine, by CSS selectors. Controls carry "data-action" and
/// "data-field", cards "data-name" and an id such as "data-work-unit":
///
///     ui.ShowView("workUnits");
///     ui.Click("[data-name=管道] [data-action=open]");
///     EXPECT_TRUE(ui.Shows("[data-role=open-work-unit]", "编辑中"));
///
/// Every step waits for what it needs, on the page of the last load: after a login or a reload, the page
/// that is replaced never passes for the new one. One that cannot be taken throws, with the page's text.
class RealPage
{
public:
    /// The panel's page, or the page inside a window such as the feedback dialog.
    explicit RealPage(QWidget* window = nullptr)
        : m_window(window)
    {}

    /// Returns when the page has done all that the click set off, the add-in's dialogs included.
    void Click(const QString& selector);
    void Type(const QString& selector, const QString& text);

    /// Moves the pointer onto the element, or off it.
    void Hover(const QString& selector, bool inside = true);

    /// One of projects, workUnits, links, files, templates, issues, settings and transfers.
    void ShowView(const QString& name);
    void EnterProject(const QString& projectId);

    /// Waits until a visible element that matches holds the text.
    [[nodiscard]] bool Shows(const QString& selector, const QString& text = {});

    /// Waits until no visible element matches.
    [[nodiscard]] bool Lacks(const QString& selector);

    QString Text(const QString& selector = "body");

    /// The value of a JavaScript expression.
    QVariant Evaluate(const QString& script);

    /// The client's service, whose operations the page calls and whose signals it hears.
    QObject& Service();

    /// Calls an operation of the service as the page does: {"data": ...} or {"error": ...}.
    QJsonObject Call(const QString& operation, const QJsonObject& arguments = {});

    /// See support::Screenshot.
    void Screenshot(const QString& name);

private:
    QWebEngineView* FindView() const;

    /// The number of the load that was asked for last, or 0 for a page without the channel.
    int LatestLoad() const;

    void WaitUntilIdle();
    bool Becomes(const QString& script);
    void WithElement(const QString& selector, const QString& statement);

    QWidget* m_window;
};

/// Uploads the file into the project's drawings from the files view, and turns to the transfers.
void UploadDrawing(RealPage& ui, Prompts& prompts, const QString& local);

} // namespace support
