#pragma once

#include <QString>

#include <vector>

namespace zelt {

/// One section of the application's style sheet, in the colours of the current theme.
class StyleSheet
{
public:
    enum class EType {
        Label = 0,
        TextField = 1,
        PushButton = 2,
        ListView = 3,
        ComboBox = 4,
        ScrollBar = 7,
        Choice = 18, ///< Check boxes and radio buttons.
        TableView = 20,
        Window = 21,
    };

    explicit StyleSheet(EType type)
        : m_type(type)
    {}

    QString toString() const;

private:
    EType m_type;
};

template <StyleSheet::EType Type>
struct StyleSheetOf : StyleSheet
{
    StyleSheetOf()
        : StyleSheet(Type)
    {}
};

using StyleSheetToQLabel = StyleSheetOf<StyleSheet::EType::Label>;
using StyleSheetToQPushButton = StyleSheetOf<StyleSheet::EType::PushButton>;
using StyleSheetToQComboBox = StyleSheetOf<StyleSheet::EType::ComboBox>;

/// Joins sections of the style sheet, each once, in the order in which they were added.
class StyleSheetComposer
{
public:
    StyleSheetComposer(std::initializer_list<StyleSheet::EType> types = {});

    /// A composer that holds every section.
    static StyleSheetComposer complete();

    void addStyleSheet(StyleSheet::EType type);
    QString toString() const;

private:
    std::vector<StyleSheet::EType> m_types;
};

} // namespace zelt
