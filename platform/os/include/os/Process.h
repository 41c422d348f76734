#pragma once

#include <string>

namespace os {

int GetCurrentProcessId();
int GetCurrentThreadId();

/// The debugger output is the standard error stream.
void OutputDebugString(const std::string& text);

} // namespace os
