#pragma once

#include <os/SystemTimer.h>

#include <string>

/// Runs a periodic callback on a system timer without a window. It is started, stopped and ticked on
/// one thread.
class WindowMessageTimer
{
public:
    using Callback = void (*)(void* context, std::wstring name, std::uint32_t tickTime);

    WindowMessageTimer(std::uint32_t intervalMs, Callback callback, void* context, std::wstring&& name);
    ~WindowMessageTimer();

    WindowMessageTimer(const WindowMessageTimer&) = delete;
    WindowMessageTimer& operator=(const WindowMessageTimer&) = delete;

    std::uint32_t GetInterval() const { return m_interval; }

    /// Starting a running timer starts its period anew.
    void Start();
    void Stop();

private:
    static constexpr os::TimerId Idle = ~os::TimerId();

    static void WindowMessageTimerProc(os::TimerId id, std::uint32_t tickTime);

    os::TimerId m_timerId = Idle;
    std::uint32_t m_interval;
    Callback m_callback;
    void* m_context;
    std::wstring m_name;
};
