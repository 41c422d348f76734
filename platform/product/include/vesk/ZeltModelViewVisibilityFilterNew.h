#pragma once

#include <tund/IVisibilityFilter.h>

#include <set>

namespace vesk {

/// What each view hides of the document's own components. A link's are a matter of its link views.
class ZeltModelViewVisibilityFilterNew
    : public tund::ElementOf<ZeltModelViewVisibilityFilterNew, tund::IVisibilityFilter>
{
public:
    static constexpr char ClassName[] = "ZeltModelViewVisibilityFilterNew";

    struct Hidden
    {
        std::set<tund::UniIdentity> categories;
        std::set<tund::UniIdentity> systemTypes;
        std::set<std::wstring> standardCodes; ///< As QualifiedCodeOf writes them.

        void Serialize(tund::Archive& archive);
    };

    static Hidden GetHidden(const tund::IDocument& document, tund::ElementId modelViewId);
    static void SetHidden(tund::IDocument& document, tund::ElementId modelViewId, Hidden hidden);

    /// The element's category and standard code, as in "Pipe/30020100".
    static std::wstring QualifiedCodeOf(const tund::IElement& element);

    ZeltModelViewVisibilityFilterNew();

    bool Hides(tund::ElementId modelViewId, const tund::IElement& element) const override;
    void Serialize(tund::Archive& archive) override;

private:
    std::map<tund::ElementId, Hidden> m_hiddenByView;
};

} // namespace vesk
