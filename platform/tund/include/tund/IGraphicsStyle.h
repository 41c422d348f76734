#pragma once

#include <tund/Color.h>
#include <tund/IElement.h>

namespace tund {

struct DrawStyle;

namespace LineTypeNames {
inline constexpr wchar_t Straight[] = L"StraightLine";
inline constexpr wchar_t Dashed[] = L"DASHED";
} // namespace LineTypeNames

/// The names that a style can use. Any other is drawn as a straight line, or without a pattern.
std::vector<std::wstring> GetLineTypeNames();
std::vector<std::wstring> GetFillPatternNames();

struct IGraphicsStyleData
{
    /// How an outline and the face inside it are drawn.
    struct Look
    {
        Color lineColor;
        double lineWidth = 1; ///< A number from 1 to 12, not a length.
        std::wstring lineType;
        Color fillColor;
        std::wstring fillPattern;

        void Serialize(Archive& archive);
    };

    Color color = Color::Gray(); ///< The shading.
    Look projection;
    Look section; ///< For an element that a section view cuts.
};

class IGraphicsStyle : public ElementOf<IGraphicsStyle>
{
public:
    static constexpr char ClassName[] = "GraphicsStyle";

    static IGraphicsStyle* Create(IDocument* document, IGraphicsStyleData data);
    static std::vector<IGraphicsStyle*> GetAll(const IDocument& document);

    explicit IGraphicsStyle(IGraphicsStyleData data = {});

    const IGraphicsStyleData& GetData() const { return m_data; }
    void ApplyTo(DrawStyle& style, bool isCut) const;

    void Serialize(Archive& archive) override;

private:
    IGraphicsStyleData m_data;
};

} // namespace tund
