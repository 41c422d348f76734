#pragma once

#include "VeskExport.h"

#include <tund/CommandParameters.h>

namespace tund {
class IDataset;
class IDocument;
} // namespace tund

namespace vesk {

/// Checks the work unit against its project and hands it to the collaboration client as a publish job,
/// without waiting for that. False when no job was started; the user and the page know of a refusal.
///
/// `withViewSelection` asks for the link views and the version's note. `withCompletionNotice` tells the
/// user and the page of the job. An integer parameter "MvdOption" overrides the usual option.
VESK_EXPORT bool PublishDatasetAsync(tund::IDocument* document, tund::IDataset* dataset, bool withViewSelection,
                                     bool withCompletionNotice, const tund::CommandParameters& parameters);

} // namespace vesk
