/*
 * Gives file lists and their dialogs a common look: icons chosen by file ending, shortened names,
 * flat row buttons and themed style sheets. The name helpers work on the text alone and never
 * touch the file. SetStyleSheet styles the widgets that a dialog holds at the time of the call, so
 * it belongs after the tables and buttons it should reach have been added.
 */
#include "Dialog/File/FileDetailLook.h"

#include "Dialog/NameField.h"

#include <tund/StringUtil.h>
#include <zelt/Color.h>
#include <zelt/Icon.h>
#include <zelt/RiStyleSheetHelper.h>
#include <zelt/WorkBench.h>

#include <QDialog>
#include <QPushButton>
#include <QTableView>

#include <map>

namespace vesk::FileDetailLook {
namespace {

using zelt::Color;

constexpr wchar_t IconFolder[] = L":/images/FileDetail/";

/// What follows the last "."; a name without one is its own last part.
std::wstring GetLastPart(const std::wstring& fileName)
{
    // For "plan.v2.dwg" the last part is "dwg", without the dot.
    const std::vector<std::wstring> parts = tund::StringUtil::SplitString(fileName, L".");
    return parts.empty() ? std::wstring() : parts.back();
}

QString Hex(Color::Code code)
{
    return Color::fromCode(code).hex();
}

QString GetDialogStyle()
{
    // Without a workbench there is no composer to ask, so the style comes from the helper instead.
    if (!zelt::WorkBench::get())
        return RiStyleSheetHelper::Instance()->GetCurrentStyleData();

    using Type = zelt::StyleSheet::EType;
    zelt::StyleSheetComposer* composer = zelt::WorkBench::get()->styleSheetComposer();
    for (const Type type : {Type::TableView, Type::ScrollBar, Type::PushButton})
        composer->addStyleSheet(type);
    return composer->toString();
}

} // namespace

bool IsDrawing(const std::wstring& fileName)
{
    // The comparison is exact, including case, and a file named just "dwg" passes too.
    return GetLastPart(fileName) == L"dwg";
}

std::wstring GetFileIconPath(const std::wstring& fileName)
{
    // Maps an ending to the name of its icon, so several endings can share one: "rar" and "7z"
    // both show the zip icon.
    static const std::map<std::wstring, std::wstring> icons = {
        {L"png", L"jpg"},   {L"jpg", L"jpg"},  {L"dwg", L"dwg"}, {L"xlsx", L"excel"}, {L"ifc", L"IFC"},
        {L"pdf", L"pdf"},   {L"pptx", L"ppt"}, {L"rvt", L"RVT"}, {L"skp", L"SKP"},    {L"txt", L"txt"},
        {L"docx", L"word"}, {L"zip", L"zip"},  {L"rar", L"zip"}, {L"7z", L"zip"},
    };
    const auto icon = icons.find(GetLastPart(fileName));
    // "plan.dwg" gives ":/images/FileDetail/fileIcon-dwg/16_16.png", and an ending that is not in
    // the map gets the commonFile icon.
    return IconFolder + (L"fileIcon-" + (icon == icons.end() ? L"commonFile" : icon->second)) + L"/16_16.png";
}

QString ShortenFileName(const std::wstring& fileName)
{
    constexpr int LongestShown = 30;
    constexpr int Kept = 20;
    QString name = QString::fromStdWString(fileName);
    // A name of 30 characters is shown whole, while one of 31 is cut with a limit of 20.
    if (name.size() <= LongestShown)
        return name;
    // The ending is put back so that the file type stays readable, as in "...dwg". A name without
    // a dot gets none, since GetLastPart would return the whole name again.
    return CutText(name, Kept) + "..." +
           (name.contains('.') ? QString::fromStdWString(GetLastPart(fileName)) : QString());
}

QString ShortenWorkUnitName(const std::wstring& name)
{
    constexpr int LongestShown = 40;
    const QString text = QString::fromStdWString(name);
    // Work unit names have no ending to keep, so the limit for showing and for cutting is the same
    // 40.
    return text.size() <= LongestShown ? text : CutText(text, LongestShown) + "...";
}

QPushButton* CreateButton(int row, const std::wstring& icon)
{
    const bool dark = zelt::BaseUtil::currentTheme() == zelt::ETheme::Dark;
    // The button has no parent yet, so the caller must put it into a widget or delete it. Its icon
    // follows the theme at this moment and does not change with a later switch.
    auto* button = new QPushButton;
    // A click handler can read the row back from this property, which must be set anew if the
    // button's row moves.
    button->setProperty("row", row);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
    // trigger a row's button.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(zelt::Icon(IconFolder + icon + (dark ? L"/Dark/48_48.png" : L"/48_48.png")).toQIcon());
    button->setStyleSheet(QString("QPushButton {color:%1;background-color:%2;border:none;min-width:0;padding:0;}"
                                  "QPushButton:hover{background-color: %3;color:%4;}")
                              .arg(Hex(Color::Error), Hex(Color::Surface), Hex(Color::Hover), Hex(Color::Text)));
    return button;
}

void SetStyleSheet(QDialog& dialog)
{
    dialog.setStyleSheet(GetDialogStyle());

    // A row keeps its background: only its buttons show where the pointer is.
    const QString tableStyle = QString("QTableView {color: %1;background-color: %2;outline: 0;}"
                                       "QTableView::item:selected{color: %1;background-color: %2;}"
                                       "QTableView::item:hover{background-color: %2;}")
                                   .arg(Hex(Color::Text), Hex(Color::Surface));
    // Set on each table itself, where it takes precedence over the dialog's style.
    for (QTableView* table : dialog.findChildren<QTableView*>())
        table->setStyleSheet(tableStyle);
    // This replaces a button's own style sheet, so a button from CreateButton that is already in
    // the dialog loses its flat look here.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        button->setStyleSheet(zelt::StyleSheetToQPushButton().toString());
}

} // namespace vesk::FileDetailLook
