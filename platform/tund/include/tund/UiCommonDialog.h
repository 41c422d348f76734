#pragma once

#include <string>

/// The host's plain modal dialogs. A filter reads "Name (*.a *.b)"; "*.*" also admits names without a dot.
namespace tund::UiCommonDialog {

void ShowMessageBox(const std::wstring& title, const std::wstring& text);

/// Both give the chosen path, or an empty one.
std::wstring ShowOpenFileDialog(const std::wstring& title, const std::wstring& folder, const std::wstring& filter);
std::wstring ShowSaveFileDialog(const std::wstring& title, const std::wstring& folder, const std::wstring& filter,
                                const std::wstring& proposedName);

} // namespace tund::UiCommonDialog
