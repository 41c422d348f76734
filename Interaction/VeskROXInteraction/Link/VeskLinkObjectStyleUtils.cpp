#include "Link/VeskLinkObjectStyleUtils.h"

#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDocument.h>
#include <tund/IGraphicsStyle.h>
#include <tund/ILinkDocument.h>
#include <tund/StringUtil.h>
#include <tund/UiCommonDialog.h>
#include <vesk/Component.h>

#include <pugixml.hpp>

#include <sstream>

namespace vesk {
namespace {

using tund::StringUtil::ToWString;

tund::Color ReadColor(const pugi::xml_node& node)
{
    const auto component = [&](const char* name) {
        return static_cast<std::uint8_t>(WStringToInt(ToWString(node.attribute(name).value())));
    };
    return {component("R"), component("G"), component("B")};
}

VeskLinkObjectStyleData ReadRecord(const pugi::xml_node& node)
{
    const auto text = [&](const char* name) { return ToWString(node.child(name).first_child().value()); };

    VeskLinkObjectStyleData record;
    record.Code = ToWString(node.attribute("Code").value());
    record.Name = text("Name");
    record.ProjectionLineWidth = WStringToInt(text("ProjectionLineWidth"));
    record.ProjectionLineColor = ReadColor(node.child("ProjectionLineColor"));
    record.ProjectionLineType = text("ProjectionLineType");
    record.Color = ReadColor(node.child("Color"));
    record.ProjectionFaceHatchColor = ReadColor(node.child("ProjectionFaceHatchColor"));
    record.ProjectionFaceHatchPattern = text("ProjectionFaceHatchPattern");
    record.SectionFaceHatchPattern = text("SectionFaceHatchPattern");
    return record;
}

tund::IGraphicsStyleData ToStyleData(const VeskLinkObjectStyleData& record)
{
    const auto look = [&](const tund::Color& fillColor, const std::wstring& pattern) {
        return tund::IGraphicsStyleData::Look{
            record.ProjectionLineColor, static_cast<double>(record.ProjectionLineWidth), record.ProjectionLineType,
            fillColor, pattern == NoHatchPattern ? L"" : pattern};
    };
    return {record.Color, look(record.ProjectionFaceHatchColor, record.ProjectionFaceHatchPattern),
            look(record.SectionFaceHatchColor, record.SectionFaceHatchPattern)};
}

} // namespace

VeskLinkObjectStyleData::VeskLinkObjectStyleData(std::wstring code, std::wstring name, int lineWidth,
                                                 const tund::Color& lineColor, std::wstring lineType,
                                                 const tund::Color& color, const tund::Color& projectionHatchColor,
                                                 std::wstring projectionHatchPattern, std::wstring sectionHatchPattern,
                                                 const tund::Color& sectionHatchColor,
                                                 const tund::Color& secondaryColor)
    : Code(std::move(code))
    , Name(std::move(name))
    , ProjectionLineWidth(lineWidth)
    , ProjectionLineColor(lineColor)
    , ProjectionLineType(std::move(lineType))
    , Color(color)
    , ProjectionFaceHatchColor(projectionHatchColor)
    , SectionFaceHatchColor(sectionHatchColor)
    , ProjectionFaceHatchPattern(std::move(projectionHatchPattern))
    , SectionFaceHatchPattern(std::move(sectionHatchPattern))
    , SecondaryColor(secondaryColor)
{}

IVeskLinkObjectStyleData& IVeskLinkObjectStyleData::GetInstance()
{
    static IVeskLinkObjectStyleData holder;
    return holder;
}

void VeskLinkObjectStyleUtils::ReadXMLData(std::vector<VeskLinkObjectStyleData>& records)
{
    const std::wstring path = GetExecutableDirectory() + L"LinkYELObjectStyle.xml";
    pugi::xml_document file;
    if (!file.load_file(path.c_str(), pugi::parse_default, pugi::encoding_utf8))
        return tund::UiCommonDialog::ShowMessageBox(Tr(L"提示"), Tr(L"读取失败!"));

    // Whatever follows the first record is a record too.
    for (pugi::xml_node node = file.child("zintoObjects").child("LinkYELObject"); node; node = node.next_sibling())
        records.push_back(ReadRecord(node));
}

void VeskLinkObjectStyleUtils::LinkYelStyleTest(tund::IDocument* document, const tund::ILinkDocumentElement* link,
                                                const VeskLinkObjectStyleData& record)
{
    VESK_CHECK(document, "pDoc为空", return );
    const std::vector<tund::ElementId> proxyIds = GetLinkElementProxysByStandCode(document, link, record.Code);
    if (proxyIds.empty())
        return;
    const tund::ElementId styleId = tund::IGraphicsStyle::Create(document, ToStyleData(record))->GetElementId();
    for (const tund::ElementId id : proxyIds) {
        if (auto* proxy = document->GetElement<tund::ILinkElementProxy>(id))
            proxy->SetGraphicsStyleOverride(styleId);
    }
}

std::vector<tund::ElementId> VeskLinkObjectStyleUtils::GetLinkElementProxysByStandCode(
    const tund::IDocument* document, const tund::ILinkDocumentElement* link, const std::wstring& code)
{
    VESK_CHECK(document, "pDoc is null", return {});
    VESK_CHECK(link, "pLinkDocumentElement is null", return {});
    const std::wstring key = StandardCodeParameter;
    std::vector<tund::ElementId> ids;
    for (const tund::ILinkElementProxy* proxy : link->GetProxies()) {
        const tund::IElement* target = proxy->GetTargetElement();
        VESK_CHECK(target, "pLinkElement is null", continue);
        if (target->GetParameter(key) == code)
            ids.push_back(proxy->GetElementId());
    }
    return ids;
}

int WStringToInt(const std::wstring& text, bool* isWhole)
{
    std::wistringstream stream(tund::StringUtil::TrimSpace(text));
    int value = 0;
    stream >> value;
    if (isWhole)
        *isWhole = !stream.fail() && stream.eof();
    return value;
}

} // namespace vesk
