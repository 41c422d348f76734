#include <yel/IAreaPlanView.h>
#include <yel/NoltModelViewTypeUtil.h>
#include <yel/NoltModelViewUtil.h>

#include <tund/Archive.h>

namespace yel {

TUND_REGISTER_ELEMENT(IAreaPlanView);

IAreaPlanView::IAreaPlanView(std::wstring name, tund::ElementId levelId, std::wstring groupName)
    : ElementOf(std::move(name), levelId)
    , m_groupName(std::move(groupName))
{}

void IAreaPlanView::Serialize(tund::Archive& archive)
{
    INoltPlanView::Serialize(archive);
    archive(m_groupName);
}

std::wstring NoltModelViewTypeUtil::GetModelViewTypeName(const std::wstring& viewType)
{
    namespace Types = tund::ViewTypeNames;
    static const std::map<std::wstring, std::wstring> names = {
        {Types::Plan, L"平面视图"},      {Types::Elevation, L"立面视图"}, {Types::Section, L"剖面视图"},
        {Types::DrawingLayout, L"图纸"}, {Types::ThreeD, L"三维视图"},
    };
    const auto name = names.find(viewType);
    return name == names.end() ? viewType : name->second;
}

tund::IModelView* NoltModelViewUtil::FindViewByName(const tund::IDocument* document, const std::wstring& viewType,
                                                    const std::wstring& name)
{
    for (tund::IModelView* view : tund::IModelView::GetAllModelViews(document)) {
        if (view->GetViewTypeName() == viewType && view->GetName() == name)
            return view;
    }
    return nullptr;
}

} // namespace yel
