#include "UpdateService/HuxLog.h"

#include <os/Library.h>
#include <os/NativePath.h>
#include <os/Paths.h>
#include <os/Process.h>

#include <QDateTime>
#include <QFileInfo>

#include <cstdarg>
#include <cwchar>

namespace huxlog {
namespace {

constexpr std::size_t MaxLineLength = 8192;
constexpr std::size_t MaxModuleNameLength = 260;
constexpr int FileModuleWidth = 10;
constexpr int TraceModuleWidth = 15;
constexpr char RuntimeName[] = "huxcore";

std::string Format(const char* format, va_list arguments)
{
    char message[MaxLineLength + 1] = {};
    std::vsnprintf(message, sizeof message, format, arguments);
    return message;
}

/// A plain array, because lines are still traced while static objects are being destroyed.
const char* ModuleName()
{
    static char name[MaxModuleNameLength];
    static const char* const known = [] {
        const QFileInfo module(QString::fromStdString(os::GetModuleFileName(name)));
        return qstrncpy(name, qUtf8Printable(module.completeBaseName()), sizeof name);
    }();
    return known;
}

/// The line without its end, cut so that there is room for one.
std::string FormatLine(const std::string& message, int moduleWidth)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();

    char line[MaxLineLength - 1];
    const int length = std::snprintf(line, sizeof line, "%02d-%02d-%02d %02d:%02d:%02d.%03d %-5d %-5d %-*.*s %s",
                                     date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                                     time.msec(), os::GetCurrentProcessId(), os::GetCurrentThreadId(), moduleWidth,
                                     moduleWidth, ModuleName(), message.c_str());
    return length < 0 ? "" : line;
}

void Start(LogFile& writer)
{
    Trace("huxlog start");
    const std::string folder = os::ExecutableDirectory().toStdString();
    Trace("write %s to directory: %s, event: %s", RuntimeName, folder.c_str(), RuntimeName);
    writer.SetTarget(folder, RuntimeName, RuntimeName);
}

void Stop(LogFile& writer)
{
    writer.Close();
    Trace("huxlog stop");
}

int OtherIndex(int index)
{
    return index == 1 ? 2 : 1;
}

struct ProcessLog : LogFile
{
    ProcessLog()
    {
        Start(*this);
        OpenOrSwitch(false);
    }
    ~ProcessLog() { Stop(*this); }
};

} // namespace

void LogFile::SetTarget(const std::string& folder, const std::string& name, const std::string& eventBase)
{
    const std::lock_guard lock(m_mutex);
    m_folder = folder;
    m_name = name;
    m_eventBase = eventBase;
}

bool LogFile::IsConfigured() const
{
    const std::lock_guard lock(m_mutex);
    return !m_folder.empty() && !m_name.empty();
}

bool LogFile::OpenOrSwitch(bool switching)
{
    const std::lock_guard lock(m_mutex);
    m_index = switching ? OtherIndex(m_index) : NewerIndex();
    m_path = PathOf(m_index);

    const bool shared = JoinOtherWriters();
    m_file.emplace(m_path, switching && !shared);
    if (const int error = m_file->Error()) {
        m_file.reset();
        Trace("create file failed, errno = %d", error);
        Trace("open log file %s failed", m_path.c_str());
        return false;
    }
    Trace("switch log file to %s", m_path.c_str());
    return true;
}

void LogFile::CheckRotate()
{
    const std::lock_guard lock(m_mutex);
    if (!m_file)
        return;

    // The size on disk includes what other processes wrote.
    const auto onDisk = m_eventBase.empty() ? std::nullopt : os::GetFileStatus(m_path);
    if ((onDisk ? onDisk->size : m_file->Position()) >= RotationSize)
        OpenOrSwitch(true);
}

void LogFile::Write(const std::string& text)
{
    const std::lock_guard lock(m_mutex);
    CheckRotate();
    if (m_file)
        m_file->Write(text);
}

void LogFile::Close()
{
    const std::lock_guard lock(m_mutex);
    m_file.reset();
    m_event.reset();
}

std::string LogFile::PathOf(int index) const
{
    return m_folder + '\\' + m_name + '.' + std::to_string(index) + ".txt";
}

int LogFile::NewerIndex() const
{
    const auto modified = [this](int index) {
        return os::GetFileStatus(PathOf(index)).value_or(os::FileStatus()).modifiedMs;
    };
    return modified(1) >= modified(2) ? 1 : 2;
}

/// Announces this writer on the current file. True when the file holds lines of another to be kept.
bool LogFile::JoinOtherWriters()
{
    if (m_eventBase.empty())
        return false;

    const std::string eventName = m_eventBase + ".event." + std::to_string(m_index);
    m_event.emplace(m_folder, eventName);
    if (const int error = m_event->Error())
        Trace("create synchronize event failed, name = %s, errno = %d", eventName.c_str(), error);
    if (!m_event->AlreadyExisted())
        return false;

    Trace("log file %d we switched to has opened with '%s', just append data onto it !", m_index, eventName.c_str());
    if (const auto file = os::GetFileStatus(m_path); file && file->size > RotationSize) {
        Trace("the log file is too large to append to, force truncate !");
        return false;
    }
    return true;
}

LogFile& GetLogger()
{
    static ProcessLog writer;
    return writer;
}

void WriteLine(LogFile& writer, const std::string& message)
{
    const std::string line = FormatLine(message, FileModuleWidth);
    os::OutputDebugString(line + '\n');
    writer.Write(line + "\r\n");
}

void Log(LogFile& writer, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteLine(writer, Format(format, arguments));
    va_end(arguments);
}

void LogW(LogFile& writer, const wchar_t* format, ...)
{
    wchar_t message[MaxLineLength + 1] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vswprintf(message, MaxLineLength, format, arguments);
    va_end(arguments);
    WriteLine(writer, QString::fromWCharArray(message).toStdString());
}

void Trace(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    os::OutputDebugString(FormatLine(Format(format, arguments), TraceModuleWidth) + '\n');
    va_end(arguments);
}

} // namespace huxlog
