#pragma once

#include <rox/AppVersion.h>
#include <rox/ErrorCode.h>

namespace rox {

/// The record of the failures of one piece of work: a page request, a job, a transfer, a timer's round.
/// While it lives, what the calls of its thread fail with goes to it alone, and GetLastResponseError
/// reads it. A thread has a record of its own for what runs outside of any.
class ErrorRecord
{
public:
    ErrorRecord();
    ~ErrorRecord();
    ErrorRecord(const ErrorRecord&) = delete;
    ErrorRecord& operator=(const ErrorRecord&) = delete;

private:
    ErrorCode m_error;
    ErrorCode* m_outer;
};

/// The client as a whole: who uses it, and in which mode.
class IApplication
{
public:
    static IApplication* Get();

    void SetAppName(const std::wstring& name);
    std::wstring GetAppName() const;
    void SetAppKeyAndSecret(const std::wstring& key, const std::wstring& secret);

    /// Recorded with every work-unit version that this process writes.
    void SetAppVersion(const vesk::AppVersion& version);
    vesk::AppVersion GetAppVersion() const;

    void Start();

    /// Ends the transfers, waits for their threads and gives up this process's edit permissions.
    /// Work that was not sent stays in the local cache. False when the service could not be told: a
    /// permission then stays held until somebody takes it away, as after a killed process.
    bool Close();

    /// In offline mode nothing reaches the cloud, and what the offline cache knows is answered from it.
    void SetOnline(bool online);
    bool IsOnline() const;

    /// Kept between runs.
    void SetAutoCache(bool on);
    bool GetAutoCache() const;

    /// The folder below which the client keeps its caches.
    std::wstring GetAppDataPath() const;

    /// The number and text of the last call that failed, of this thread's innermost ErrorRecord. With
    /// none, 0 and `message` is left alone.
    int GetLastResponseError(std::wstring& message) const;

    /// The same failure whole, for a caller that tells the person of it; none when nothing failed.
    ErrorCode GetLastError() const;

    /// True during maintenance, when the application is older than the service allows, and when the rule
    /// cannot be read although the service answers: a login that nobody can tell to be allowed is not let
    /// through. A service that cannot be reached at all is left to the login, which fails and says why.
    bool IsLoginWithheld(ErrorCode& error) const;

    /// Fills in the notice. True for maintenance and for a rule that cannot be read, whose notice tells
    /// why; false when an update of the application would help.
    bool GetWithholdNotice(std::wstring& notice, ErrorCode& error) const;
};

} // namespace rox
