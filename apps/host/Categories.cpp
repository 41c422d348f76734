/*
 * Gives element categories the Chinese labels that a user reads, and holds the table of component
 * kinds. The label lookup tries a short list of built-in categories first, then the kinds by GUID
 * string, and falls back on the identity's debug string, so an unlisted category still gets a
 * text.
 */
#include "Categories.h"

#include <tag/IIndependentTag.h>
#include <vesk/ImportedDrawing.h>
#include <yel/BuiltInCategoryUniIdentities.h>

namespace host {

const std::vector<ComponentKind>& ComponentKinds()
{
    // A form's choice comes back as an index into this table, so AddComponent relies on its order.
    static const std::vector<ComponentKind> kinds = {
        {L"Pipe", "管道"},    {L"Duct", "风管"}, {L"Equipment", "设备"}, {L"Valve", "阀门"},
        {L"Fitting", "管件"}, {L"Wall", "墙"},   {L"Column", "柱"},      {L"Beam", "梁"},
        {L"Slab", "楼板"},    {L"Door", "门"},   {L"Window", "窗"},      {L"Room", "房间"},
    };
    return kinds;
}

QString LabelOf(const tund::UniIdentity& category)
{
    const std::pair<tund::UniIdentity, const char*> builtIn[] = {
        {yel::BuiltInCategoryUniIdentities::BICU_NEW_ELEVATION, "标高"},
        {yel::BuiltInCategoryUniIdentities::BICU_NEW_GRID, "轴线"},
        {yel::BuiltInCategoryUniIdentities::BICU_COORDINATE, "定位"},
        {tund::BuiltInCategoryUniIdentities::BICU_LINK_DOCUMENT_ELEMENT, "参照"},
        {tund::BuiltInCategoryUniIdentities::BICU_MODEL_VIEW, "视图"},
        {tag::IIndependentTag::Category, "标注"},
        {vesk::ImportedDrawing::Category, "图纸"},
    };
    for (const auto& [identity, label] : builtIn) {
        if (identity == category)
            return label;
    }
    for (const ComponentKind& kind : ComponentKinds()) {
        if (category.GetGuidString() == kind.category)
            return kind.label;
    }
    return QString::fromStdWString(category.GetDebugString());
}

} // namespace host
