/*
 * Keeps a process-wide registry of creators, keyed by the widget class name each one reports. The
 * registry owns them, so a pointer from the getter is good only until that name is unregistered.
 */
#include <tund/JournalUi.h>

namespace tund {
namespace {

using Creator = IJournalUiRecorderAndReplayerCreator;

std::map<std::wstring, OwnerPtr<Creator>> creators;

} // namespace

bool JournalUtils::RegisterJournalUiRecorderAndReplayerCreator(OwnerPtr<Creator> creator)
{
    const std::wstring className = creator ? creator->GetWidgetClassName() : std::wstring();
    // The first creator for a name stays; a later one is refused and destroyed.
    return !className.empty() && creators.try_emplace(className, std::move(creator)).second;
}

bool JournalUtils::UnregisterJournalUiRecorderAndReplayerCreator(const std::wstring& className)
{
    return creators.erase(className) > 0;
}

bool JournalUtils::IsJournalUiRecorderAndReplayerCreatorRegistered(const std::wstring& className)
{
    return creators.count(className) > 0;
}

const Creator* JournalUtils::GetJournalUiRecorderAndReplayerCreator(const std::wstring& className)
{
    const auto entry = creators.find(className);
    return entry == creators.end() ? nullptr : entry->second.get();
}

} // namespace tund
