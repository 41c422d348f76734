#pragma once

#include <string>

namespace tund {

class TranslatorManager
{
public:
    static const TranslatorManager* Get();

    /// Asks the application's installed translators. An unknown text comes back unchanged.
    std::wstring Translate(const std::wstring& moduleName, const std::wstring& text) const;
};

} // namespace tund
