#pragma once

#include <cstdint>

namespace os {

using TimerId = std::uintptr_t;
using TimerProcedure = void (*)(TimerId id, std::uint32_t tickCount);

/// Starts a repeating timer without a window, which ticks in the event loop of the calling thread.
/// Gives 0 when the thread has none.
TimerId SetTimer(std::uint32_t intervalMs, TimerProcedure procedure);

/// False when the calling thread runs no such timer.
bool KillTimer(TimerId id);

/// Milliseconds since the system started. The count wraps after 49 days.
std::uint32_t GetTickCount();

} // namespace os
