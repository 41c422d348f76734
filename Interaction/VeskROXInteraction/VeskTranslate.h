#pragma once

#include "VeskModule.h"

#include <tund/TranslatorManager.h>

#include <QString>

namespace vesk {

/// A text for the user, passed through the host's translator.
inline std::wstring Tr(const std::wstring& text)
{
    return tund::TranslatorManager::Get()->Translate(ModuleName, text);
}

/// The same for widgets.
inline QString QTr(const std::wstring& text)
{
    return QString::fromStdWString(Tr(text));
}

/// The same for the texts of forms. The build has the generated code call it.
inline QString FormText(const char* text, const char* /*comment*/)
{
    return QTr(QString::fromUtf8(text).toStdWString());
}

} // namespace vesk
