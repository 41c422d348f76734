#pragma once

#include "VeskCommonUtil.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>

#include <optional>

namespace vesk {

/// The answer of a look-up in the collaboration client. A look-up whose calls failed gives no answer: its
/// failure is told, titled `failure` as in "另存失败", and it is made again when the person asks for that.
template <class LookUp>
auto LookUpOrTell(LookUp lookUp, const std::wstring& failure) -> std::optional<decltype(lookUp())>
{
    for (;;) {
        rox::ErrorCode error;
        {
            const rox::ErrorRecord record; // What failed before is not this look-up's.
            auto answer = lookUp();
            error = rox::IApplication::Get()->GetLastError();
            if (!error.IsError())
                return answer;
        }
        if (CommonUtil::ErrorCodeMessageBox(error, Tr(failure)) != ErrorOutcome::Retry)
            return std::nullopt;
    }
}

} // namespace vesk
