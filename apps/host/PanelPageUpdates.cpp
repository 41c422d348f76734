#include "PanelPageUpdates.h"

#include <rox/ICollaborationUiWidget.h>
#include <tund/HostEvents.h>
#include <tund/JournalUtils.h>
#include <yel/YelICollaborationPanel.h>

#include <utility>

namespace host {
namespace {

// Soon enough to seem at once, late enough that a drag is told once or twice, not at every step.
constexpr std::chrono::milliseconds Delay(300);

} // namespace

PanelPageUpdates::PanelPageUpdates()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(Delay);
    connect(&m_timer, &QTimer::timeout, this, &PanelPageUpdates::Notify);
    connect(tund::HostEvents::Get(), &tund::HostEvents::documentChanged, this, [this] {
        if (!m_timer.isActive())
            m_timer.start();
    });
    connect(tund::HostEvents::Get(), &tund::HostEvents::replayEnded, this, [this] {
        if (std::exchange(m_heldBack, false))
            Notify();
    });
}

// Nothing reaches the page during a replay, so that its requests do not disturb the replayed commands. It is
// told once the replay has ended.
void PanelPageUpdates::Notify()
{
    if (tund::JournalUtils::IsInReplay()) {
        m_heldBack = true;
        return;
    }
    if (const auto& page = yel::YelICollaborationPanel::Get()->GetWebWidget())
        page->NotifyApplicationChanged();
}

} // namespace host
