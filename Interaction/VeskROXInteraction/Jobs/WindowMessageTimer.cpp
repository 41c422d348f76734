/*
 * Turns the ticks of system timers into callbacks of WindowMessageTimer objects: a tick brings
 * only a timer id, so Start and Stop maintain a map from the id to the running object.
 */
#include "Jobs/WindowMessageTimer.h"

#include <map>

namespace {

std::map<os::TimerId, WindowMessageTimer*> runningTimers;

} // namespace

WindowMessageTimer::WindowMessageTimer(std::uint32_t intervalMs, Callback callback, void* context, std::wstring&& name)
    : m_interval(intervalMs)
    , m_callback(callback)
    , m_context(context)
    , m_name(std::move(name))
{}

WindowMessageTimer::~WindowMessageTimer()
{
    Stop();
}

void WindowMessageTimer::Start()
{
    Stop();
    m_timerId = os::SetTimer(m_interval, &WindowMessageTimerProc);
    if (m_timerId != 0)
        runningTimers.emplace(m_timerId, this);
}

void WindowMessageTimer::Stop()
{
    if (m_timerId == Idle || !os::KillTimer(m_timerId))
        return;

    runningTimers.erase(m_timerId);
    m_timerId = Idle;
}

void WindowMessageTimer::WindowMessageTimerProc(os::TimerId id, std::uint32_t tickTime)
{
    const auto entry = runningTimers.find(id);
    // A tick that arrives after Stop has erased its id is dropped here.
    if (entry == runningTimers.end())
        return;

    const WindowMessageTimer& timer = *entry->second;
    // The name goes over by value and nothing of the timer is read after the call, so the callback
    // may stop or destroy the timer.
    timer.m_callback(timer.m_context, timer.m_name, tickTime);
}
