#pragma once

#include <QObject>
#include <QTimer>

namespace host {

/// Tells the panel's page when a document has changed, by an undo or a command of the host's own as
/// much as by one that the page asked for, so that the page shows what the document now holds. A
/// burst of changes is told once, and one during a journal's replay when the replay has ended.
class PanelPageUpdates : public QObject
{
public:
    PanelPageUpdates();

private:
    void Notify();

    QTimer m_timer;
    bool m_heldBack = false; ///< A change came during a replay.
};

} // namespace host
