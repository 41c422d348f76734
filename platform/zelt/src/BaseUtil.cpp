/*
 * Holds the current theme and applies it to the whole application as palette and style sheet, with
 * the widget style and the font set along the way. Colours are looked up through the stored theme,
 * so applyTheme stores it before it builds anything from it.
 */
#include <zelt/BaseUtil.h>

#include <zelt/Color.h>
#include <zelt/StyleSheet.h>

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace zelt::BaseUtil {
namespace {

ETheme g_theme = ETheme::Light;

void applyFont()
{
    const QString family = "WenQuanYi Micro Hei";
    // Widgets that ask for the font by either of its names get the substitute where it is not
    // installed.
    QFont::insertSubstitution("微软雅黑", family);
    QFont::insertSubstitution("Microsoft YaHei", family);

    // Many forms have a fixed geometry, so the size must not follow the screen's resolution.
    QFont font(family);
    font.setPixelSize(12);
    QApplication::setFont(font);
}

void applyPalette()
{
    const std::pair<QPalette::ColorRole, Color::Code> roles[] = {
        {QPalette::WindowText, Color::Text},      {QPalette::Text, Color::Text},
        {QPalette::ButtonText, Color::Text},      {QPalette::ToolTipText, Color::Text},
        {QPalette::Base, Color::Surface},         {QPalette::AlternateBase, Color::Window},
        {QPalette::Highlight, Color::Accent},     {QPalette::Link, Color::Accent},
        {QPalette::PlaceholderText, Color::Hint}, {QPalette::ToolTipBase, Color::Surface},
    };
    QPalette palette(Color::fromCode(Color::Surface), Color::fromCode(Color::Window));
    for (const auto& [role, code] : roles)
        palette.setColor(role, Color::fromCode(code));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // This has to follow the loop above: setColor without a group writes to all groups and would
    // overwrite the disabled colours.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Color::fromCode(Color::Disabled));
    QApplication::setPalette(palette);
}

} // namespace

ETheme currentTheme()
{
    return g_theme;
}

std::wstring toThemeName(ETheme theme)
{
    return theme == ETheme::Dark ? L"dark" : L"light";
}

void applyTheme(ETheme theme)
{
    g_theme = theme;
    // An empty application sheet is the sign of the first call. Later theme changes leave style
    // and font alone and replace only the palette and the sheet.
    if (qApp->styleSheet().isEmpty()) {
        QApplication::setStyle("Fusion");
        applyFont();
    }
    applyPalette();
    qApp->setStyleSheet(StyleSheetComposer::complete().toString());
}

} // namespace zelt::BaseUtil
