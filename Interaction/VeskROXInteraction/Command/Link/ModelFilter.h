#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tund {
class IDocument;
}

namespace vesk {

struct ModelChoice
{
    /// The codes to leave out, or a list that starts with "all". Nothing when there is nothing to link.
    std::optional<std::vector<std::wstring>> leftOutCodes;
    bool cancelled = false; ///< The user closed the dialog without a choice.
};

/// Lets the user choose the models of a work unit, starting from those of its present link.
ModelChoice AskForLeftOutCodes(const tund::IDocument& document, const std::wstring& datasetId,
                               const std::wstring& caption);

} // namespace vesk
