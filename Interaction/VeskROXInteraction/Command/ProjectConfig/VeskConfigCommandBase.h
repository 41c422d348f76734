#pragma once

#include "VeskCollaborationCommandBase.h"

#include <vesk/CollaborationConfig.h>

#include <functional>
#include <optional>

namespace rox {
class ICollaborationProject;
}

namespace vesk {

/// The base of the commands on a work unit's configuration. They are offered for an open work unit.
class ConfigCommandBase : public VeskCollaborationCommandBase
{
protected:
    using Loader = std::function<ProjectItemUpdateResult(const rox::ICollaborationProject*, tund::IDocument*)>;

    using VeskCollaborationCommandBase::VeskCollaborationCommandBase;

    bool IsEnabledImpl() const override { return IsWorkUnitOpen(); }
    bool IsVisibleImpl() const override { return IsWorkUnitOpen(); }
    static bool IsWorkUnitOpen();

    /// Runs the loader as one undo step, or without a trace when it fails or is stopped, and has the
    /// views painted again. Gives Success, Failed or Stopped; nothing, after a warning, when there is no
    /// project to load from or no window to tell.
    static std::optional<ProjectItemUpdateResult> Load(tund::IDocument& document, const std::wstring& transactionName,
                                                       const Loader& loader, bool tellPanelOfNoProject);

    /// The same on the current work unit. When the loader cannot even start, the page is told of a failure.
    static std::optional<ProjectItemUpdateResult> LoadIntoWorkUnit(const std::wstring& transactionName,
                                                                   const Loader& loader);

    /// Translates the text that applies. A stopped update counts as failed.
    static void Announce(ProjectItemUpdateResult result, const std::wstring& success, const std::wstring& failure);
};

/// Places each linked work unit by the latest coordinates. False at the first that cannot be placed.
bool UpdateCoordinatesOfLinks(const rox::ICollaborationProject* project, tund::IDocument* document);

} // namespace vesk
