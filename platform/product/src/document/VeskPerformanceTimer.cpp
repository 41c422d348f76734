/*
 * Adds up the time between begin and end calls and logs it as an indented tree of timers.
 */
#include <yel/VeskPerformanceTimer.h>

#include <tund/DebugMode.h>
#include <tund/LogManager.h>

namespace yel {

VeskPerformanceTimer::VeskPerformanceTimer(std::wstring name, const tund::DebugMode* reportSwitch)
    : m_name(std::move(name))
    , m_reportSwitch(reportSwitch)
{}

void VeskPerformanceTimer::BeginCalculating()
{
    // A second begin without an end restarts the stretch and loses the time before it.
    m_begin = Clock::now();
}

void VeskPerformanceTimer::EndCalculating()
{
    // An end without a begin adds nothing.
    if (m_begin)
        m_total += Clock::now() - *m_begin;
    m_begin.reset();
}

void VeskPerformanceTimer::ReportResult() const
{
    // The switch of the timer asked decides for the whole tree; those of subtimers are not
    // consulted.
    if (m_reportSwitch && m_reportSwitch->IsOn())
        Report({});
}

void VeskPerformanceTimer::Report(const std::wstring& indent) const
{
    // Whole milliseconds, cut off: 1.9 ms is logged as 1.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(m_total).count();
    tund::LogManager::Get()->DumpLine(L"TIMER " + indent + m_name + L": " + std::to_wstring(milliseconds) + L" ms");
    for (const VeskPerformanceTimer* subtimer : m_subtimers)
        subtimer->Report(indent + L"  ");
}

void VeskPerformanceTimer::Reset()
{
    m_begin.reset();
    m_total = {};
    for (VeskPerformanceTimer* subtimer : m_subtimers)
        subtimer->Reset();
}

} // namespace yel
