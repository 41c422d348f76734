#pragma once

#include <string>

namespace tund {
class IDocument;
}

// What the commands that work on the open work unit share.
namespace vesk {

/// True when the document is a cloud work unit, and the host shows a document.
bool IsShownWorkUnit(const tund::IDocument* document);

/// Has the user log in again if the session has expired. False only when the user declines that.
bool RenewExpiredSession();

/// Takes the error text of a save or publish call, and tells the user of what is wrong. True when the
/// work was handed over and nothing was. `failure` is the title, such as "保存失败".
bool CheckHandOver(const std::string& errorText, const std::wstring& failure);

/// Shows the notice, and has the page follow the work unit's job. A replay waits for the job instead.
void AnnounceUpload(const std::wstring& notice, const std::wstring& datasetId);

} // namespace vesk
