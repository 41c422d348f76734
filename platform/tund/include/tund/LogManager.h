#pragma once

#include <QFile>

#include <mutex>
#include <string>

namespace tund {

/// The log of this run: dump_journalNNNN.txt in the logs folder, under the first number that is free.
class LogManager
{
public:
    static LogManager* Get();

    std::wstring GetLogsFolder() const;
    std::wstring GetLogPath();

    /// Any thread may call it.
    void DumpLine(const std::wstring& line);

private:
    void OpenOnce();

    std::once_flag m_opened;
    std::mutex m_mutex;
    QFile m_file;
};

} // namespace tund
