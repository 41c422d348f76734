/*
 * Checks that a timer calls its callback with the given context and name until it is stopped or
 * destroyed, and that one Stop ends it even after two calls of Start.
 */
#include "support/Wait.h"

#include "Jobs/WindowMessageTimer.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using Ticks = std::vector<std::wstring>;

void NoteTick(void* context, std::wstring name, std::uint32_t)
{
    static_cast<Ticks*>(context)->push_back(std::move(name));
}

} // namespace

TEST(WindowMessageTimer, TicksUntilItIsStoppedOrDestroyed)
{
    Ticks ticks;
    const auto tickedTwice = [&](const wchar_t* name) {
        return support::WaitFor([&] { return std::count(ticks.begin(), ticks.end(), name) >= 2; });
    };

    WindowMessageTimer stopped(1, NoteTick, &ticks, L"stopped");
    stopped.Start();
    stopped.Start();
    {
        WindowMessageTimer destroyed(1, NoteTick, &ticks, L"destroyed");
        destroyed.Start();
        ASSERT_TRUE(tickedTwice(L"stopped") && tickedTwice(L"destroyed"));
    }
    stopped.Stop();
    ticks.clear();

    // Its interval is 5 against their 1, so by its second tick either of the others, if still
    // running, should have added its name.
    WindowMessageTimer witness(5, NoteTick, &ticks, L"witness");
    witness.Start();
    ASSERT_TRUE(tickedTwice(L"witness"));
    EXPECT_THAT(ticks, testing::Each(std::wstring(L"witness")));
}
