#pragma once

#include <tund/IDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/NotificationUtils.h>

#include <QObject>

namespace tund {

/// What the host's window follows. Receivers of the frequent ones should only schedule their work.
class HostEvents : public QObject
{
    Q_OBJECT

public:
    static HostEvents* Get();

signals:
    /// After a commit, a rollback or an undo, and when the name changes or the modified flag is set.
    void documentChanged(tund::IDocument* document);

    /// The modified flag was cleared. The content is the same, so no view has to be drawn again.
    void documentSaved(tund::IDocument* document);
    void refreshRequested(tund::IUiDocument* uiDocument);
    void uiDocumentAboutToClose(tund::IUiDocument* uiDocument);
    void uiViewOpened(tund::IUiView* view);
    void uiViewAboutToClose(tund::IUiView* view);
    void currentUiViewChanged(tund::IUiView* view);
    void cameraChanged(tund::IUiView* view);

    /// The selection or the highlights.
    void selectionChanged();
    void actionsChanged();
    void commandFinished(const QString& commandId);
    void notificationPosted(tund::NotificationTypes type, const QString& text);
    void notificationsCleared();
    void debugWarningReported(const QString& text);

    /// A journal's replay has ended, so what it held back may go out now.
    void replayEnded();
};

} // namespace tund
