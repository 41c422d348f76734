#pragma once

#include <string>

namespace os {

int GetCurrentProcessId();
int GetCurrentThreadId();

/// A write past the process's limit of a file's size fails with its reason, as one onto a full disk
/// does, instead of ending the process with whatever it had not saved. To be called by each program as
/// it starts: the disposition of a signal belongs to the whole process, not to a library that it loads.
void LetWritesPastTheFileSizeLimitFail();

/// The debugger output is the standard error stream.
void OutputDebugString(const std::string& text);

} // namespace os
