#include <yel/ILevel.h>

#include <yel/BuiltInCategoryUniIdentities.h>
#include <yel/INoltPlanView.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDocument.h>

namespace yel {
namespace {

// A new level runs diagonally over the site, so that it has a length in every elevation.
constexpr double NearCorner = -3'000;
constexpr double FarCorner = 18'000;
constexpr double MillimetresPerMetre = 1'000;

/// How far above its level a plan looks.
constexpr double PlanDepth = 3'000;

} // namespace

TUND_REGISTER_ELEMENT(ILevel);
TUND_REGISTER_ELEMENT(INoltPlanView);

ILevel::ILevel(std::wstring name, double elevation, vesk::MajorType major, int storeyId)
    : ElementOf(BuiltInCategoryUniIdentities::BICU_NEW_ELEVATION, std::move(name),
                {{NearCorner, NearCorner, elevation}, {FarCorner, FarCorner, elevation}})
    , m_major(major)
    , m_storeyId(storeyId)
{}

void ILevel::SetElevation(double elevation)
{
    if (elevation != GetElevation())
        MoveBy({0, 0, elevation - GetElevation()});
}

bool ILevel::MoveBy(const tund::Vector3d& offset)
{
    return Datum::MoveBy({0, 0, offset.z});
}

void ILevel::SetMajorType(vesk::MajorType major)
{
    Touch();
    m_major = major;
}

Datum::Line ILevel::GetLine(const tund::IModelView& view) const
{
    const Ends& ends = GetEndsIn(view);
    const tund::Vector3d right = view.GetCamera().GetRight();
    return {ends.start, ends.end, right * ((ends.end - ends.start).Dot(right) < 0 ? -1 : 1), ends.startHeadOffset,
            ends.endHeadOffset};
}

void ILevel::Draw(tund::Canvas& canvas) const
{
    if (!canvas.GetView().LooksFromTheSide())
        return;
    const Ends& ends = GetEndsIn(canvas.GetView());
    canvas.Style().dashed = true;
    canvas.Add(tund::Shape::Kind::Polyline, {ends.start, ends.end});
    DrawHeads(canvas, tund::Shape::Kind::Label,
              GetName() + L"  " + QString::number(GetElevation() / MillimetresPerMetre, 'f', 3).toStdWString());
}

void ILevel::Serialize(tund::Archive& archive)
{
    Datum::Serialize(archive);
    archive(m_major, m_storeyId);
}

std::vector<ILevel*> LevelUtils::GetLevels(const tund::IDocument* document)
{
    return document->GetElementsByCategory<ILevel>(BuiltInCategoryUniIdentities::BICU_NEW_ELEVATION);
}

std::vector<ILevel*> LevelUtils::GetLevelsFromLowToHigh(const tund::IDocument* document)
{
    std::vector<ILevel*> levels = GetLevels(document);
    std::stable_sort(levels.begin(), levels.end(), [](const ILevel* lower, const ILevel* higher) {
        return lower->GetElevation() < higher->GetElevation();
    });
    return levels;
}

ILevel* LevelUtils::GetLevelById(const tund::IDocument* document, tund::ElementId id)
{
    return document ? document->GetElement<ILevel>(id) : nullptr;
}

ILevel* LevelUtils::CreateLevelWithPlanView(tund::IDocument* document, const std::wstring& name, double elevation,
                                            vesk::MajorType major)
{
    int storeyId = 0;
    for (const ILevel* level : GetLevels(document))
        storeyId = std::max(storeyId, level->GetStoreyId() + 1);
    auto* level = document->CreateElement<ILevel>(name, elevation, major, storeyId);
    document->CreateElement<INoltPlanView>(name, level->GetElementId());
    return level;
}

INoltPlanView* INoltPlanView::Get(const tund::IDocument* document, tund::ElementId viewId)
{
    return document ? document->GetElement<INoltPlanView>(viewId) : nullptr;
}

INoltPlanView::INoltPlanView(std::wstring name, tund::ElementId levelId)
    : ElementOf(tund::ViewTypeNames::Plan, std::move(name),
                tund::Camera::Looking({0, 0, -1}, {0, 1, 0}, tund::Vector3d{1, 1, 0} * ((NearCorner + FarCorner) / 2)))
    , m_levelId(levelId)
{
    SetOwnerIds({levelId});
}

double INoltPlanView::GetElevation() const
{
    const ILevel* level = LevelUtils::GetLevelById(GetDocument(), m_levelId);
    return level ? level->GetElevation() : 0;
}

bool INoltPlanView::Shows(const tund::IElement& element) const
{
    if (!IModelView::Shows(element))
        return false;
    const std::vector<tund::ElementId>& owners = element.GetOwnerIds();
    const tund::Box3d box = element.GetBoundingBox();
    return box.IsEmpty() || std::count(owners.begin(), owners.end(), m_levelId) > 0 ||
           (box.max.z > GetElevation() && box.min.z < GetElevation() + PlanDepth);
}

void INoltPlanView::Serialize(tund::Archive& archive)
{
    IModelView::Serialize(archive);
    archive(m_levelId);
}

} // namespace yel
