#pragma once

#include <QObject>

#include <future>
#include <list>
#include <string>

namespace vesk {

struct DownloadFileTask
{
    std::wstring address;
    int version = 0;
    std::wstring path;
    bool open = false;
};

/// The downloads of project files that are under way, each followed by a thread of its own.
class DownloadWorkers : public QObject
{
public:
    static DownloadWorkers* Get();

    /// Ends the running transfers and waits for their threads, which must not outlive the library.
    static void Destroy();

    ~DownloadWorkers() override;

    /// Returns at once. The outcome reaches the panel through the event loop.
    void Start(const DownloadFileTask& task);

private:
    std::list<std::future<void>> m_workers;
};

} // namespace vesk
