#pragma once

#include <QString>

#include <string>

class QDialog;
class QPushButton;

/// How the file detail dialog shows a file. Extensions are compared case-sensitively.
namespace vesk::FileDetailLook {

inline constexpr int IconSize = 16;

bool IsDrawing(const std::wstring& fileName);
std::wstring GetFileIconPath(const std::wstring& fileName);

/// A long name keeps its beginning and its extension.
QString ShortenFileName(const std::wstring& fileName);
QString ShortenWorkUnitName(const std::wstring& name);

/// A flat button for a row of the version table. `icon` is "open" or "download".
QPushButton* CreateButton(int row, const std::wstring& icon);

/// Styles the dialog with its tables and push buttons.
void SetStyleSheet(QDialog& dialog);

} // namespace vesk::FileDetailLook
