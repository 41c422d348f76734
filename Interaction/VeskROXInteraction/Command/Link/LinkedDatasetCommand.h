#pragma once

#include <vesk/SpecialtyType.h>
#include <vesk/VeskCommandBase.h>

#include <optional>

namespace tund {
class ILinkDocumentElement;
}

namespace vesk {

/// The base of the commands that the page runs on a linked work unit. They need no network check:
/// they fail when the cloud does not confirm the work unit.
class LinkedDatasetCommand : public VeskCommandBase
{
public:
    using VeskCommandBase::VeskCommandBase;

protected:
    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }

    /// The cloud's id of the work unit that the parameters name, once they are known to be complete.
    /// A replay goes by the work unit's name. Without an id, the failure is stored on the panel.
    static std::optional<std::wstring> ResolveDatasetId(const tund::CommandParameters& parameters);
};

/// Has the explorer list the links anew. False when the host has no such board.
bool RefreshLinkTree(const tund::ILinkDocumentElement* link, SpecialtyType specialty);

} // namespace vesk
