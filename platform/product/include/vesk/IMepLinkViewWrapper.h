#pragma once

#include <tund/Color.h>
#include <tund/ILinkDocument.h>

namespace tund {
class IModelView;
}

namespace vesk {

/// How a view draws one category or one system type.
struct MepViewGraphicsStyleData
{
    std::optional<tund::Color> color;
    bool visible = true;

    void SetIsVisible(bool isVisible) { visible = isVisible; }
    void Serialize(tund::Archive& archive);
};

using MepStyleMap = std::map<tund::UniIdentity, MepViewGraphicsStyleData>;

/// The link view of an MEP work unit: it draws the link by category and by system type.
class IMepLinkViewWrapper : public tund::ElementOf<IMepLinkViewWrapper, tund::ILinkModelViewProxy>
{
public:
    static constexpr char ClassName[] = "MepLinkView";

    /// Picks the linked view of the host view's kind: the plan nearest in elevation, or else the one
    /// of the same name, or else the first.
    static IMepLinkViewWrapper* Create(const tund::ILinkDocumentElement& link, const tund::IModelView& hostView);

    explicit IMepLinkViewWrapper(tund::ElementId linkId = {}, tund::ElementId hostViewId = {},
                                 tund::ElementId linkedViewId = {});

    /// A system type's colour goes before a category's. Either can hide an element.
    void OverrideStyles(MepStyleMap modelObjects, MepStyleMap systemTypes);

    bool Shows(const tund::IElement& element) const override;
    void AdjustStyle(const tund::IElement& element, tund::DrawStyle& style) const override;
    void Serialize(tund::Archive& archive) override;

private:
    MepViewGraphicsStyleData StyleOf(const tund::IElement& element) const;

    MepStyleMap m_modelObjects;
    MepStyleMap m_systemTypes;
};

namespace MepLinkViewUtils {
std::vector<IMepLinkViewWrapper*> GetLinkViewsFromHostByLinkDocumentId(const tund::IDocument& document,
                                                                       tund::ElementId linkId);
}

/// An entry for all that the document gives a colour or the view has a rule for. Each starts visible.
namespace MepLinkGrpahicsSytleUtils {
MepStyleMap GetMainDocModelObject(const tund::IModelView& view);
MepStyleMap GetMainDocSystemTypeGraphicsStyleData(const tund::IModelView& view);
} // namespace MepLinkGrpahicsSytleUtils

} // namespace vesk
