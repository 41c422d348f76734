#pragma once

#include "VeskExport.h"

#include <tund/Color.h>
#include <tund/ElementId.h>

#include <string>
#include <vector>

namespace tund {
class IDocument;
class ILinkDocumentElement;
} // namespace tund

namespace vesk {

/// What a record holds in place of a fill pattern, in every language.
inline constexpr wchar_t NoHatchPattern[] = L"无";

/// How the linked objects of one standard code are drawn.
struct VESK_EXPORT VeskLinkObjectStyleData
{
    VeskLinkObjectStyleData() = default;
    VeskLinkObjectStyleData(std::wstring code, std::wstring name, int lineWidth, const tund::Color& lineColor,
                            std::wstring lineType, const tund::Color& color, const tund::Color& projectionHatchColor,
                            std::wstring projectionHatchPattern, std::wstring sectionHatchPattern,
                            const tund::Color& sectionHatchColor, const tund::Color& secondaryColor);

    std::wstring Code;
    std::wstring Name;
    int ProjectionLineWidth = 1;
    tund::Color ProjectionLineColor;
    std::wstring ProjectionLineType = L"StraightLine";
    tund::Color Color{134, 150, 167};
    tund::Color ProjectionFaceHatchColor{120, 120, 120};
    tund::Color SectionFaceHatchColor{120, 120, 120};
    std::wstring ProjectionFaceHatchPattern;
    std::wstring SectionFaceHatchPattern;
    tund::Color SecondaryColor{120, 120, 120};
};

/// Keeps the records, and the user's edits of them, until the library unloads.
class VESK_EXPORT IVeskLinkObjectStyleData
{
public:
    static IVeskLinkObjectStyleData& GetInstance();

    std::vector<VeskLinkObjectStyleData>& GetVeskLinkObjectStyleData() { return m_records; }

private:
    std::vector<VeskLinkObjectStyleData> m_records;
};

class VESK_EXPORT VeskLinkObjectStyleUtils
{
public:
    /// Appends the records of the style file beside the executable. Tells the user when it cannot be read.
    static void ReadXMLData(std::vector<VeskLinkObjectStyleData>& records);

    /// Gives the link's proxies of the record's code a new graphics style, inside the caller's transaction.
    static void LinkYelStyleTest(tund::IDocument* document, const tund::ILinkDocumentElement* link,
                                 const VeskLinkObjectStyleData& record);

    static std::vector<tund::ElementId> GetLinkElementProxysByStandCode(const tund::IDocument* document,
                                                                        const tund::ILinkDocumentElement* link,
                                                                        const std::wstring& code);
};

/// The integer that the trimmed text starts with, or 0. `isWhole` tells whether nothing follows it.
int WStringToInt(const std::wstring& text, bool* isWhole = nullptr);

} // namespace vesk
