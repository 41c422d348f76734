#pragma once

#include <tund/Camera.h>
#include <tund/IElement.h>

#include <set>

namespace tund {

struct DrawStyle;

namespace ViewTypeNames {
inline constexpr wchar_t Plan[] = L"PlanViewType";
inline constexpr wchar_t Elevation[] = L"ElevationViewType";
inline constexpr wchar_t Section[] = L"SectionViewType";
inline constexpr wchar_t DrawingLayout[] = L"DrawingLayoutViewType";
inline constexpr wchar_t ThreeD[] = L"ThreeDViewType";
} // namespace ViewTypeNames

/// A saved way of looking at the model. The product derives the kinds that need more than a camera.
class IModelView : public ElementOf<IModelView>
{
public:
    static constexpr char ClassName[] = "ModelView";

    static std::vector<IModelView*> GetAllModelViews(const IDocument* document);
    static std::vector<ElementId> GetAllModelViewIds(const IDocument* document);

    explicit IModelView(std::wstring typeName = {}, std::wstring name = {}, const Camera& camera = {});

    const std::wstring& GetViewTypeName() const { return m_typeName; }

    /// The camera that a window on this view starts with.
    virtual Camera GetCamera() const { return m_camera; }

    /// True for plans, elevations and sections, on whose plane a person can work.
    bool HasPlane() const;
    bool LooksFromTheSide() const { return MathUtils::IsEqual(GetCamera().direction.z, 0); }

    /// True for a view that always shows the global grids.
    virtual bool BlocksViewLocalGrids() const { return false; }

    bool IsExcludedFromUpload() const { return m_excludedFromUpload; }
    void SetExcludedFromUpload(bool excluded);

    /// The elements of the underlay are drawn faded in this view.
    bool IsInUnderlay(ElementId id) const { return m_underlay.count(id) > 0; }
    void AddToUnderlay(ElementId id);
    void RemoveFromUnderlay(ElementId id);

    virtual bool Shows(const IElement& element) const;

    /// Lets the view change how an element starts out being drawn.
    virtual void AdjustStyle(const IElement& element, DrawStyle& style) const;

    void Serialize(Archive& archive) override;

private:
    std::wstring m_typeName;
    Camera m_camera;
    bool m_excludedFromUpload = false;
    std::set<ElementId> m_underlay;
};

} // namespace tund
