#include "PanelPageUpdates.h"

#include <rox/ICollaborationUiWidget.h>
#include <tund/HostEvents.h>
#include <tund/JournalUtils.h>
#include <yel/YelICollaborationPanel.h>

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
}

// Nothing reaches the page during a replay, so that its requests do not disturb the replayed commands.
void PanelPageUpdates::Notify()
{
    const auto& page = yel::YelICollaborationPanel::Get()->GetWebWidget();
    if (page && !tund::JournalUtils::IsInReplay())
        page->NotifyApplicationChanged();
}

} // namespace host
