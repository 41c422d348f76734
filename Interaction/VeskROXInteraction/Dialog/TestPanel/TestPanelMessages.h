#pragma once

#include "VeskTranslate.h"

#include <tund/UiCommonDialog.h>
#include <zelt/MessageBoard.h>

/// The test panel's two ways of telling. Both give false, so that a check can end with one.
namespace vesk::testPanel {

inline constexpr wchar_t ProjectTitle[] = L"协同项目";
inline constexpr wchar_t WorkUnitTitle[] = L"工作单元";
inline constexpr wchar_t NoDatasetId[] = L"DatasetId为空";
inline constexpr wchar_t BadVersion[] = L"datasetVersion需要是大于0的整数";

/// The host's message box, with the texts as they are.
inline bool Box(const std::wstring& title, const std::wstring& text)
{
    tund::UiCommonDialog::ShowMessageBox(title, text);
    return false;
}

/// The UI framework's message board, with the texts translated.
inline bool Board(const std::wstring& title, const std::wstring& text)
{
    zelt::ShowMessageBoard(Tr(text), Tr(title));
    return false;
}

} // namespace vesk::testPanel
