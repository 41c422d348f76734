#include <os/Process.h>

#include <cstdio>
#include <unistd.h>

namespace os {

int GetCurrentProcessId()
{
    return getpid();
}

int GetCurrentThreadId()
{
    return gettid();
}

void OutputDebugString(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
}

} // namespace os
