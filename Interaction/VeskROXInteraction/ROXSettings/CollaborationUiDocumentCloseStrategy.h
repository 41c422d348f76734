#pragma once

#include "VeskExport.h"

#include <tund/IUiDocumentViewManager.h>

namespace vesk {

/// Asks the user before a work unit with unsaved edits is closed, or left for another.
class VESK_EXPORT CollaborationUiDocumentCloseStrategy : public tund::IUiDocumentCloseStrategy
{
public:
    explicit CollaborationUiDocumentCloseStrategy(bool switching = false)
        : m_switching(switching)
    {}

    /// True for a work unit.
    bool IsEnabled(const tund::IUiDocument* uiDocument) const override;

    /// True when the document may go now. After "save first" that holds only for a switch, and only
    /// if the save has taken the edits; its upload is not waited for. A read-only one that was changed
    /// may go once the changes are kept as a rescued copy; where they cannot be, the person is asked.
    bool Close(tund::IUiDocument* uiDocument) const override;

    /// For a host that chains strategies: about a work unit, this one has the last word.
    bool ShouldContinueSubsequentStrategy() const { return false; }

    /// Closes each open document that may go.
    void CloseAllUiDocuments() const;

private:
    bool m_switching;
};

} // namespace vesk
