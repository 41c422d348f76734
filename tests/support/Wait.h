#pragma once

#include <QTest>

namespace support {

/// Runs the event loop until the condition holds. False when it never does.
template <class Condition>
[[nodiscard]] bool WaitFor(Condition condition)
{
    constexpr int GiveUpAfterMs = 30'000;
    return QTest::qWaitFor([&] { return static_cast<bool>(condition()); }, GiveUpAfterMs);
}

} // namespace support
