/*
 * Keeps line and fill looks as document elements and turns them into the draw style a canvas works
 * with. A style holds one look for projection and one for section; ApplyTo picks between them,
 * converts the look's width number to pixels and maps its pattern name to a Qt brush.
 */
#include <tund/IGraphicsStyle.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDocument.h>

namespace tund {
namespace {

const UniIdentity Category(L"GraphicsStyle");

// Both the lookup in HatchOf and the list from GetFillPatternNames read this table, so a pattern
// added here is offered and drawn alike.
constexpr std::pair<const wchar_t*, Qt::BrushStyle> FillPatterns[] = {
    {L"实体填充", Qt::SolidPattern}, {L"斜线", Qt::BDiagPattern}, {L"交叉线", Qt::DiagCrossPattern},
    {L"水平线", Qt::HorPattern},     {L"垂直线", Qt::VerPattern}, {L"网格", Qt::CrossPattern},
    {L"混凝土", Qt::Dense6Pattern},
};

Qt::BrushStyle HatchOf(const std::wstring& patternName)
{
    for (const auto& [name, hatch] : FillPatterns) {
        if (patternName == name)
            return hatch;
    }
    // A name that is not in the table, the empty one included, draws no hatch.
    return Qt::NoBrush;
}

double PixelsOf(double widthNumber)
{
    // The clamp bounds the result to 1 to 6.5: a width of 4 gives 2.5, 0 gives 1 and 20 gives 6.5.
    return (1 + std::clamp(widthNumber, 1.0, 12.0)) / 2;
}

} // namespace

TUND_REGISTER_ELEMENT(IGraphicsStyle);

std::vector<std::wstring> GetLineTypeNames()
{
    return {LineTypeNames::Straight, LineTypeNames::Dashed};
}

std::vector<std::wstring> GetFillPatternNames()
{
    std::vector<std::wstring> names;
    for (const auto& pattern : FillPatterns)
        names.emplace_back(pattern.first);
    return names;
}

void IGraphicsStyleData::Look::Serialize(Archive& archive)
{
    archive(lineColor, lineWidth, lineType, fillColor, fillPattern);
}

IGraphicsStyle* IGraphicsStyle::Create(IDocument* document, IGraphicsStyleData data)
{
    return document->CreateElement<IGraphicsStyle>(std::move(data));
}

std::vector<IGraphicsStyle*> IGraphicsStyle::GetAll(const IDocument& document)
{
    return document.GetElementsByCategory<IGraphicsStyle>(Category);
}

IGraphicsStyle::IGraphicsStyle(IGraphicsStyleData data)
    : ElementOf(Category)
    , m_data(std::move(data))
{}

void IGraphicsStyle::ApplyTo(DrawStyle& style, bool isCut) const
{
    const IGraphicsStyleData::Look& look = isCut ? m_data.section : m_data.projection;
    style.lineColor = look.lineColor;
    style.lineWidth = PixelsOf(look.lineWidth);
    style.dashed = look.lineType == LineTypeNames::Dashed;
    // The fill colour belongs to the whole style, while the look's own fillColor only tints the
    // hatch.
    style.fillColor = m_data.color;
    style.hatch = HatchOf(look.fillPattern);
    style.hatchColor = look.fillColor;
}

void IGraphicsStyle::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_data.color, m_data.projection, m_data.section);
}

} // namespace tund
