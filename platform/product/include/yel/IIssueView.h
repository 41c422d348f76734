#pragma once

#include <tund/IModelView.h>

namespace yel {

struct IssueViewInput
{
    tund::IDocument* document = nullptr;
    std::wstring name;
    tund::ElementId levelId;
    tund::Vector3d direction{-0.5, 0.5, -0.7071067811865476};
    tund::Vector3d up{-0.5, 0.5, 0.7071067811865476};
};

/// A 3D view that draws the elements of an issue marked. Its level owns it.
class IIssueView : public tund::ElementOf<IIssueView, tund::IModelView>
{
public:
    static constexpr char ClassName[] = "IssueView";
    static constexpr wchar_t TypeName[] = L"IssueViewType";

    /// Null unless the document has that level.
    static IIssueView* Create(const IssueViewInput& input);

    explicit IIssueView(std::wstring name = {}, const tund::Camera& camera = {});

    /// The list replaces the former one. Ids that name no element do no harm.
    const std::vector<tund::ElementId>& GetElementIds() const { return m_elementIds; }
    void SetElementIds(std::vector<tund::ElementId> ids);

    void AdjustStyle(const tund::IElement& element, tund::DrawStyle& style) const override;
    void Serialize(tund::Archive& archive) override;

private:
    std::vector<tund::ElementId> m_elementIds;
};

} // namespace yel
