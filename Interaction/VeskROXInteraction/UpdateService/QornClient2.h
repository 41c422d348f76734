#pragma once

#include <hux/IQornClient2.h>

#include <string>
#include <vector>

namespace QORN {

/// The client's own result codes. Any other value is the component's, passed through.
enum Result {
    Ok = 0,
    NoComponent = 1,
    BadArgument = 2,
    NoSession = 3,
    NotAnUpdateList = 7,
    InvalidJson = 14,
};

struct UpdateInfo
{
    std::string appName;
    std::string version;
    std::string description;
    std::string title;
    int flag = 0;
    int bits = 0;
    int servicePack = 0;
    int silent = 0;
    std::uint32_t fileSize = 0;
    std::int64_t openTime = 0;
};

/// Receives the notifications of an upgrade, on the component's thread. Either text may be null.
class QornNotify
{
public:
    virtual void Notify(int event, const char* appName, const char* detail, int bits, int percent) = 0;
    virtual void NotifyEx(int event, const char* appName, const char* detail, int bits, int percent, int code) = 0;
    virtual void Release() = 0;

protected:
    ~QornNotify() = default;
};

/// Appends the records of a JSON update list. A list with a faulty record adds none.
int ParseUpdateList(const std::string& text, std::vector<UpdateInfo>& updates);

/// Talks to the update service of the component runtime. Every operation gives a Result.
class QornClient2
{
public:
    QornClient2();
    virtual ~QornClient2();

    int Start(const std::string& appName, int bits);

    /// Fills `updates` when there is an update, else `message`.
    int CheckUpdate(int* hasUpdate, std::string& message, std::vector<UpdateInfo>& updates);

    /// The callback is released exactly once, whatever the result.
    int StartUpgrade(const std::string& appName, int bits, QornNotify* callback);

    int Stop();

private:
    bool Init();
    bool IsSessionOpen() const;

    std::string m_appName;
    int m_bits = 0;
    os::ComPtr<IQornClient2> m_component;
};

} // namespace QORN
