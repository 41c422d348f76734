/*
 * Collects diagnostics: warnings, debug switches and the log file. Both ShowDebugWarn overloads
 * end in ReportWarning, which writes one line through LogManager and signals the host. Each
 * DebugMode enters itself in DebugModeManager, which looks its state up in the settings on first
 * use.
 */
#include <tund/DebugMessageMgr.h>
#include <tund/DebugMode.h>
#include <tund/LogManager.h>

#include <tund/HostEvents.h>

#include <os/Paths.h>
#include <os/Settings.h>

#include <QDate>
#include <QFileInfo>

namespace tund {
namespace {

void ReportWarning(const char* file, int line, const char* function, QString text, const char* owner)
{
    // One warning is one line of the log, whatever its text holds.
    text.replace('\r', ' ').replace('\n', ' ');
    // The arguments are filled in by a single call, so a "%1" inside the warning text is not
    // replaced in turn.
    const QString entry = QString("DBG_WARN 文件: %1 行号: %2 函数: %3 负责人: %4 日期: %5 信息: %6")
                              .arg(QFileInfo(file).fileName(), QString::number(line), function, owner,
                                   QDate::currentDate().toString("yyyy/MM/dd"), text);
    LogManager::Get()->DumpLine(entry.toStdWString());
    emit HostEvents::Get()->debugWarningReported(text);
}

} // namespace

const DebugMode DEBUG_MODE_OnlySaveDatasetToLocal(L"OnlySaveDatasetToLocal", L"工作单元只保存到本地",
                                                  DebugGroup::Collaboration, L"开启此mode，保存和提交只写入本地缓存");
const DebugMode DEBUG_MODE_NotUseROXProjectComponents(L"NotUseROXProjectComponents", L"不使用项目级构件",
                                                      DebugGroup::Collaboration, L"开启此mode，不再同步项目级构件");

DebugMode::DebugMode(std::wstring name, std::wstring title, int group, std::wstring description)
    : name(std::move(name))
    , title(std::move(title))
    , group(group)
    , description(std::move(description))
{
    // Calling Singleton here completes the manager before a static mode is complete, so it is
    // destroyed after that mode and the destructor can still use it.
    DebugModeManager::Singleton().m_modes.push_back(this);
}

DebugMode::~DebugMode()
{
    auto& modes = DebugModeManager::Singleton().m_modes;
    modes.erase(std::find(modes.begin(), modes.end(), this));
}

bool DebugMode::IsOn() const
{
    return DebugModeManager::Singleton().IsDebugModeSet(name);
}

DebugModeManager& DebugModeManager::Singleton()
{
    static DebugModeManager manager;
    return manager;
}

bool DebugModeManager::IsDebugModeSet(const std::wstring& name) const
{
    // Only the first question about a name reads the setting, such as
    // "debug/OnlySaveDatasetToLocal"; later ones are answered from m_states.
    const auto [state, isFirstAsked] = m_states.try_emplace(name);
    if (isFirstAsked)
        state->second = os::GetSetting("debug/" + QString::fromStdWString(name)).toBool();
    return state->second;
}

void DebugMessageMgr::ShowDebugWarn(const char* file, int line, const char* function, const std::string& text,
                                    const char* owner)
{
    ReportWarning(file, line, function, QString::fromStdString(text), owner);
}

void DebugMessageMgr::ShowDebugWarn(const char* file, int line, const char* function, const std::wstring& text,
                                    const char* owner)
{
    ReportWarning(file, line, function, QString::fromStdWString(text), owner);
}

LogManager* LogManager::Get()
{
    static LogManager manager;
    return &manager;
}

std::wstring LogManager::GetLogsFolder() const
{
    return os::HomeSubdirectory("logs").toStdWString();
}

std::wstring LogManager::GetLogPath()
{
    // Opening first matters, because the file has no name until OpenOnce has chosen one.
    OpenOnce();
    return m_file.fileName().toStdWString();
}

void LogManager::DumpLine(const std::wstring& line)
{
    OpenOnce();
    // Keeps lines from different threads from mixing. If the file could not be opened, the line is
    // dropped.
    const std::lock_guard lock(m_mutex);
    if (m_file.isOpen())
        m_file.write(QString::fromStdWString(line).toUtf8() + '\n');
}

void LogManager::OpenOnce()
{
    std::call_once(m_opened, [this] {
        const QString folder = QString::fromStdWString(GetLogsFolder());
        int number = 0;
        do {
            // NewOnly refuses an existing file, so with 0001 and 0002 present the log becomes
            // dump_journal0003.txt. The loop repeats only when the file exists; any other failure,
            // such as an unwritable folder, ends it with the file closed. Unbuffered writes leave
            // no lines waiting in Qt's buffer if the program crashes.
            m_file.setFileName(folder + QString("/dump_journal%1.txt").arg(++number, 4, 10, QChar('0')));
        } while (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) && m_file.exists());
    });
}

} // namespace tund
