#include <os/Process.h>

#include <csignal>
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

void LetWritesPastTheFileSizeLimitFail()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void OutputDebugString(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
}

} // namespace os
