#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tund {
class DebugMode;
}

namespace yel {

/// Adds up the time between begins and ends, and logs it with its sub-timers' while its switch is on.
class VeskPerformanceTimer
{
public:
    explicit VeskPerformanceTimer(std::wstring name, const tund::DebugMode* reportSwitch = nullptr);

    void AddSubtimer(VeskPerformanceTimer* subtimer) { m_subtimers.push_back(subtimer); }

    /// A second begin without an end starts the span again.
    void BeginCalculating();
    void EndCalculating();
    void ReportResult() const;
    void Reset();

private:
    using Clock = std::chrono::steady_clock;

    void Report(const std::wstring& indent) const;

    std::wstring m_name;
    const tund::DebugMode* m_reportSwitch;
    std::vector<VeskPerformanceTimer*> m_subtimers;
    std::optional<Clock::time_point> m_begin;
    Clock::duration m_total{};
};

} // namespace yel
