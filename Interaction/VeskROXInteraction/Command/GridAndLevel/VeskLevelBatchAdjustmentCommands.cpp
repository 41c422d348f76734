/*
 * Two registered commands gather the selected levels of one major type and pass their ids to a
 * batch action. The base class does all the work; the subclasses fix the major type and how a
 * selected element that is no level is treated. Visibility looks at the category alone, so both
 * commands appear for the same selections.
 */
#include "GridAndLevel/VeskLevelBatchAdjustmentAction.h"
#include "VeskCommandRegister.h"
#include "VeskDatumCommandBase.h"
#include "VeskGuard.h"

#include <tund/IDocument.h>
#include <yel/BuiltInCategoryUniIdentities.h>
#include <yel/ILevel.h>

namespace vesk {

/// Frames the selected levels of one discipline, so that their ends can be dragged together.
class LevelBatchAdjustmentCommandBase : public DatumCommandBase
{
public:
    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        if (!CanStartBatch("至少选择两个以上标高"))
            return {};

        std::vector<tund::ElementId> levelIds;
        for (tund::ElementId id : GetSelection()) {
            // An id without an element ends the command under either policy, before the level
            // lookup.
            VESK_CHECK(GetCurrentDocument()->GetElement(id), "pElement为空", return {});
            const yel::ILevel* level = yel::LevelUtils::GetLevelById(GetCurrentDocument(), id);
            // Under Stop one element that is no level ends the whole command. Under Skip the null
            // level gets through and is dropped by the next condition.
            VESK_CHECK(level || m_others == OtherElements::Skip, "pLevel为空", return {});
            // With two Architecture levels and one Structure level selected, the Architecture
            // command collects two ids and the Structure command one.
            if (level && level->GetMajorType() == m_major)
                levelIds.push_back(id);
        }
        return tund::MakeOwner<LevelBatchAdjustmentAction>(std::move(levelIds));
    }

protected:
    /// What a selected element that is no level does to the command.
    enum class OtherElements { Stop, Skip };

    LevelBatchAdjustmentCommandBase(const std::wstring& commandId, MajorType major, OtherElements others)
        : DatumCommandBase(commandId, DatumKind::Level)
        , m_major(major)
        , m_others(others)
    {}

private:
    bool IsVisibleImpl() const override
    {
        const auto isOfLevelCategory = [](tund::ElementId id) {
            const tund::IElement* element = GetCurrentDocument()->GetElement(id);
            VESK_CHECK(element, "pElement为空", return false);
            return element->GetCategory() == yel::BuiltInCategoryUniIdentities::BICU_NEW_ELEVATION;
        };
        // The order matters: the first test ensures a document for the lambda to dereference, and
        // the count rules out an empty selection, for which all_of would be true.
        return IsEditedInCurrentView() && GetSelection().size() >= 2 &&
               std::all_of(GetSelection().begin(), GetSelection().end(), isOfLevelCategory);
    }

    MajorType m_major;
    OtherElements m_others;
};

class YelLevelBatchAdjustmentCommand : public LevelBatchAdjustmentCommandBase
{
public:
    YelLevelBatchAdjustmentCommand()
        : LevelBatchAdjustmentCommandBase(L"yelLevelBatchAdjustmentCmd", MajorType::Architecture, OtherElements::Stop)
    {}
};

class WimLevelBatchAdjustmentCommand : public LevelBatchAdjustmentCommandBase
{
public:
    WimLevelBatchAdjustmentCommand()
        : LevelBatchAdjustmentCommandBase(L"wimLevelBatchAdjustmentCmd", MajorType::Structure, OtherElements::Skip)
    {}
};

VESK_REGISTER_COMMAND(YelLevelBatchAdjustmentCommand);
VESK_REGISTER_COMMAND(WimLevelBatchAdjustmentCommand);

} // namespace vesk
