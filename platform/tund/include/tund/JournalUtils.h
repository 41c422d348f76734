#pragma once

#include <tund/CommandParameters.h>
#include <tund/OwnerPtr.h>

#include <optional>
#include <vector>

namespace tund {

/// One command of a journal.
class IJournalCommandData
{
public:
    static OwnerPtr<IJournalCommandData> Create() { return MakeOwner<IJournalCommandData>(); }

    const std::wstring& GetCommandId() const { return m_commandId; }
    void SetCommandId(const std::wstring& commandId) { m_commandId = commandId; }
    const CommandParameters& GetCommandParameters() const { return m_parameters; }
    void SetCommandParameters(const CommandParameters& parameters) { m_parameters = parameters; }

private:
    std::wstring m_commandId;
    CommandParameters m_parameters;
};

/// The journal of a run lies in the logs folder and holds one command a line, as JSON.
namespace JournalUtils {

/// Parameters that may hold a secret are left out. Nothing is recorded during a replay.
bool RecordCommand(OwnerPtr<IJournalCommandData> data);
std::wstring GetJournalPath();

/// Nothing when the file cannot be read or is no journal.
std::optional<std::vector<IJournalCommandData>> Read(const std::wstring& path);

/// Sends the journal's commands in order. False when it cannot be read or names an unknown command.
bool Replay(const std::wstring& path);

bool IsInReplay();

/// The end of a replay is told by HostEvents::replayEnded.
void SetInReplay(bool replaying);

} // namespace JournalUtils
} // namespace tund
