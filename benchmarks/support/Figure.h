#pragma once

#include <functional>
#include <string>

namespace bench {

/// One line of ./bench. A static object registers it; each is measured in a process and a sandbox
/// of its own. Lower is better.
struct Figure
{
    Figure(const std::string& name, double target, std::function<double()> measure);
};

/// The median wall-clock seconds of `work` over `rounds` rounds of `iterations` calls. `prepare`
/// runs before each call and is not counted.
double Seconds(int rounds, int iterations, const std::function<void()>& work,
               const std::function<void()>& prepare = {});

/// Ends the measurement when what it times did not work: a figure of a failure would mean nothing.
void Require(bool condition, const char* what);

} // namespace bench
