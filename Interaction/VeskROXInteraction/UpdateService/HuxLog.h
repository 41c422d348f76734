#pragma once

#include <os/SharedFile.h>

#include <mutex>
#include <optional>
#include <string>

// The log of the component runtime's clients, apart from the host's own.
namespace huxlog {

/// Two files, NAME.1.txt and NAME.2.txt, written in turn so that neither grows much beyond 3 MiB.
/// Several processes may share them, and any thread may write.
class LogFile
{
public:
    static constexpr std::int64_t RotationSize = 0x300000;

    /// Without an event base, other processes are not looked out for.
    void SetTarget(const std::string& folder, const std::string& name, const std::string& eventBase);
    bool IsConfigured() const;

    /// Continues the newer file or, when switching, starts the other one anew unless another process
    /// is writing to it. Gives whether a file is open.
    bool OpenOrSwitch(bool switching);

    /// Switches to the other file when the current one is full.
    void CheckRotate();

    void Write(const std::string& text);
    void Close();

private:
    std::string PathOf(int index) const;
    int NewerIndex() const;
    bool JoinOtherWriters();

    mutable std::recursive_mutex m_mutex;
    std::optional<os::AppendFile> m_file;
    std::string m_eventBase;
    std::string m_folder;
    std::string m_name;
    std::string m_path;
    std::optional<os::NamedEvent> m_event;
    int m_index = 1;
};

/// The writer of huxcore.1.txt and huxcore.2.txt beside the executable. It stops when the library unloads.
LogFile& GetLogger();

/// Writes one line to the file and to the debugger output.
void WriteLine(LogFile& writer, const std::string& message);
void Log(LogFile& writer, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogW(LogFile& writer, const wchar_t* format, ...);

/// Writes one line to the debugger output only, so it is safe after the writer has stopped.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace huxlog
