/*
 * Assembles a style sheet from the named sections of one resource file and fills in the current
 * theme's colours. A composer keeps a list of section types without duplicates and joins their
 * texts in the order they were added.
 */
#include <zelt/StyleSheet.h>

#include "ColorTable.h"

#include <QFile>

#include <algorithm>

namespace zelt {
namespace {

using EType = StyleSheet::EType;

// complete() adds the sections in this order, and among equally specific rules the later one wins.
const std::pair<EType, const char*> Sections[] = {
    {EType::Window, "Window"},         {EType::Label, "Label"},         {EType::TextField, "TextField"},
    {EType::PushButton, "PushButton"}, {EType::ComboBox, "ComboBox"},   {EType::Choice, "Choice"},
    {EType::ListView, "ListView"},     {EType::TableView, "TableView"}, {EType::ScrollBar, "ScrollBar"},
};

QString readSection(const QString& name)
{
    // Read once and kept; if the file cannot be opened, every section is empty.
    static const QString sheet = [] {
        QFile file(":/zelt/zelt.qss");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return sheet.section("/* == " + name + " == */", 1).section("/* ==", 0, 0);
}

} // namespace

QString StyleSheet::toString() const
{
    QString text;
    for (const auto& [type, name] : Sections) {
        if (type == m_type)
            text = readSection(name);
    }
    // Replaced at each call and not in the kept sheet, since the shades depend on the theme.
    for (const ThemeColor& color : ThemeColors)
        text.replace(color.placeholder, Color::fromCode(color.code).hex());
    return text;
}

StyleSheetComposer::StyleSheetComposer(std::initializer_list<EType> types)
{
    for (const EType type : types)
        addStyleSheet(type);
}

StyleSheetComposer StyleSheetComposer::complete()
{
    StyleSheetComposer composer;
    for (const auto& section : Sections)
        composer.addStyleSheet(section.first);
    return composer;
}

void StyleSheetComposer::addStyleSheet(EType type)
{
    if (std::find(m_types.begin(), m_types.end(), type) == m_types.end())
        m_types.push_back(type);
}

QString StyleSheetComposer::toString() const
{
    QString text;
    for (const EType type : m_types)
        text += StyleSheet(type).toString();
    return text;
}

} // namespace zelt
