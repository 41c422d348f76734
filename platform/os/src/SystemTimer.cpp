#include <os/SystemTimer.h>

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>

namespace os {
namespace {

class ThreadTimers : public QObject
{
public:
    /// Null in a thread without an event loop.
    static ThreadTimers* Get()
    {
        thread_local QPointer<ThreadTimers> timers;
        if (auto* dispatcher = QAbstractEventDispatcher::instance(); dispatcher && !timers)
            timers = new ThreadTimers(dispatcher);
        return timers;
    }

    TimerId Start(std::uint32_t intervalMs, TimerProcedure procedure)
    {
        const TimerId id =
            startTimer(static_cast<int>(std::min<std::uint32_t>(intervalMs, std::numeric_limits<int>::max())));
        if (id != 0)
            m_procedures[id] = procedure;
        return id;
    }

    bool Kill(TimerId id)
    {
        if (m_procedures.erase(id) == 0)
            return false;
        killTimer(static_cast<int>(id));
        return true;
    }

private:
    explicit ThreadTimers(QObject* parent)
        : QObject(parent)
    {}

    void timerEvent(QTimerEvent* event) override
    {
        const TimerId id = event->timerId();
        if (const auto timer = m_procedures.find(id); timer != m_procedures.end())
            timer->second(id, GetTickCount());
    }

    std::map<TimerId, TimerProcedure> m_procedures;
};

} // namespace

TimerId SetTimer(std::uint32_t intervalMs, TimerProcedure procedure)
{
    ThreadTimers* timers = ThreadTimers::Get();
    return timers ? timers->Start(intervalMs, procedure) : 0;
}

bool KillTimer(TimerId id)
{
    ThreadTimers* timers = ThreadTimers::Get();
    return timers && timers->Kill(id);
}

std::uint32_t GetTickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace os
