/*
 * Carries storey levels between the document and a level config set in both directions.
 * UpdateLevelConfigs takes a published set, updates or creates a level for each record and stores
 * the set with this document's element ids. WriteProjectLevelsIntoConfig goes the other way and
 * rebuilds the records from the levels. Comparison and update share Matches, so what one ignores
 * the other does not apply. Deleting or renaming superseded levels is a separate step for the
 * caller.
 */
#include <vesk/ProjectConfigUtils.h>

#include <yel/INoltPlanView.h>

#include <tund/GuidUtils.h>
#include <tund/IDocument.h>

#include <algorithm>
#include <set>

namespace vesk {
namespace {

/// A style gives the offsets of heads as they are on the sheet.
constexpr double SheetScale = 20;

std::vector<yel::ILevel*> GetStoreyLevels(const tund::IDocument* document)
{
    std::vector<yel::ILevel*> levels = yel::LevelUtils::GetLevelsFromLowToHigh(document);
    // A negative storey id marks a level that is not part of the project's storeys; 0 still counts
    // as one. Removal keeps the order from low to high.
    const auto isAuxiliary = [](const yel::ILevel* level) { return level->GetStoreyId() < 0; };
    levels.erase(std::remove_if(levels.begin(), levels.end(), isAuxiliary), levels.end());
    return levels;
}

// Style is left out, so moved ends or hidden heads are neither reported as unpublished nor
// overwritten by an update.
bool Matches(const yel::ILevel& level, const CollaborationLevelConfig& record)
{
    return level.GetName() == record.name && level.GetMajorType() == record.major &&
           tund::MathUtils::IsEqual(level.GetElevation(), record.elevation, tund::Constants::LENGTH_EPS);
}

yel::ILevel* CreateLevel(tund::IDocument* document, const CollaborationLevelConfig& record)
{
    yel::ILevel* level =
        yel::LevelUtils::CreateLevelWithPlanView(document, record.name, record.elevation, record.major);
    const CollaborationLevelStyleConfig& style = record.style;
    // Both ends take the record's elevation as their height. A head offset of 5 in the style
    // becomes 100 in the model; CopyLevel divides it back to 5.
    level->SetEnds({{style.startX, style.startY, record.elevation},
                    {style.endX, style.endY, record.elevation},
                    style.startHeadOffset * SheetScale,
                    style.endHeadOffset * SheetScale});
    level->SetHeads(style.startHead, style.endHead);
    return level;
}

// Applies name, elevation and major type. The record's style is used for new levels only, so an
// existing level keeps its own ends and heads.
void UpdateLevel(yel::ILevel& level, const CollaborationLevelConfig& record)
{
    if (Matches(level, record))
        return;

    // A plan that was given a name of its own keeps it. The views are few; what a level owns is not.
    for (tund::IModelView* view : tund::IModelView::GetAllModelViews(level.GetDocument())) {
        // Compares with the level's old name, so this loop must finish before SetName below;
        // afterwards no plan would match.
        const auto* plan = dynamic_cast<const yel::INoltPlanView*>(view);
        if (plan && plan->GetLevelId() == level.GetElementId() && plan->GetName() == level.GetName())
            view->SetName(record.name);
    }
    level.SetName(record.name);
    level.SetElevation(record.elevation);
    level.SetMajorType(record.major);
}

// Leaves the record's id alone, which the caller must have set or copied beforehand.
void CopyLevel(const yel::ILevel& level, CollaborationLevelConfig& record)
{
    record.levelId = level.GetElementId();
    record.name = level.GetName();
    record.elevation = level.GetElevation();
    record.major = level.GetMajorType();

    const yel::Datum::Ends& ends = level.GetEnds();
    record.style.startX = ends.start.x;
    record.style.startY = ends.start.y;
    record.style.endX = ends.end.x;
    record.style.endY = ends.end.y;
    record.style.startHeadOffset = ends.startHeadOffset / SheetScale;
    record.style.endHeadOffset = ends.endHeadOffset / SheetScale;
    record.style.startHead = level.HasStartHead();
    record.style.endHead = level.HasEndHead();
}

} // namespace

ProjectItemUpdateResult ICollaborationProjectConfigs::UpdateLevelConfigs(CollaborationLevelConfigSet latest)
{
    for (CollaborationLevelConfig& record : latest.GetLevelConfigsFW()) {
        const CollaborationLevelConfig* local = m_levels ? m_levels->GetLevelConfig(record.id) : nullptr;
        // The shared id leads to the stored record, and its levelId to the element. If either is
        // missing, for example on the first update with no stored set, a new level is created.
        yel::ILevel* level = local ? yel::LevelUtils::GetLevelById(GetDocument(), local->levelId) : nullptr;
        if (level)
            UpdateLevel(*level, record);
        else
            level = CreateLevel(GetDocument(), record);
        // Stored records must point at this document's levels, as later lookups by element id
        // depend on it.
        record.levelId = level->GetElementId();
    }
    SetLevelConfigSet(std::move(latest));
    return ProjectItemUpdateResult::Success;
}

void ProjectConfigUtils::WriteProjectLevelsIntoConfig(const tund::IDocument* document,
                                                      CollaborationLevelConfigSet& levels)
{
    std::vector<CollaborationLevelConfig> records;
    for (const yel::ILevel* level : GetStoreyLevels(document)) {
        CollaborationLevelConfig& record = records.emplace_back();
        // Starting from the old record keeps its id, so a renamed level is still the same one to
        // other documents. Levels that have left the document drop out, because only present ones
        // are visited.
        if (const CollaborationLevelConfig* recorded = levels.GetLevelConfig(level->GetElementId()))
            record = *recorded;
        else
            record.id = tund::GuidUtils::ToString(tund::GuidUtils::Generate());
        CopyLevel(*level, record);
    }
    levels.GetLevelConfigsFW() = std::move(records);
}

bool ProjectConfigUtils::GetUnpublishedProjectLevelChanges(const tund::IDocument* document,
                                                           const CollaborationLevelConfigSet& levels)
{
    const std::vector<yel::ILevel*> present = GetStoreyLevels(document);
    const auto isAsRecorded = [&](const yel::ILevel* level) {
        const CollaborationLevelConfig* record = levels.GetLevelConfig(level->GetElementId());
        return record && Matches(*level, *record);
    };
    // Checking the present levels cannot reveal a deleted one, so the counts are compared too:
    // five records against four matching levels is a change.
    return present.size() != levels.GetLevelConfigs().size() ||
           !std::all_of(present.begin(), present.end(), isAsRecorded);
}

std::vector<tund::ElementId> ProjectConfigUtils::GetToBeDeletedLevelIds(const CollaborationLevelConfigSet& local,
                                                                        const CollaborationLevelConfigSet& latest)
{
    std::vector<tund::ElementId> ids;
    for (const CollaborationLevelConfig& record : local.GetLevelConfigs()) {
        // Matched by shared id, but the element id is taken from the local record, since that is
        // the one tied to this document.
        if (!latest.GetLevelConfig(record.id))
            ids.push_back(record.levelId);
    }
    return ids;
}

void ProjectConfigUtils::RenameExistOldLevel(yel::ILevel& level)
{
    std::set<std::wstring> taken;
    for (const yel::ILevel* other : yel::LevelUtils::GetLevels(level.GetDocument()))
        taken.insert(other->GetName());

    // The level's own name is among those taken, so at least one suffix is added: F1 becomes F1_旧,
    // or F1_旧_旧 if that exists too. This frees the old name for another level.
    std::wstring name = level.GetName();
    while (taken.count(name) > 0)
        name += L"_旧";
    level.SetName(name);
}

} // namespace vesk
