/*
 * Four registered commands share one base class and differ in the Switch record they hand to it.
 * Visibility is worked out from the selection and the record's target, and execution runs the
 * record's function inside a user transaction. The selection is filtered by datum kind each time
 * it is needed, so nothing about it is cached between the visibility test and the execution.
 */
#include "VeskCommandRegister.h"
#include "VeskDatumCommandBase.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/CmdStatusUtils.h>
#include <tund/IDocument.h>
#include <tund/IModelView.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/NotificationUtils.h>
#include <vesk/DynamicPanelUtils.h>
#include <yel/IGridNew.h>
#include <yel/ILevel.h>

namespace vesk {

/// Switches the selected grids or levels between global and local to the current view.
class BatchSwitchCommandBase : public DatumCommandBase
{
public:
    // The selection is the input of ExecuteCommand, so clearing it beforehand would leave no ids
    // to switch.
    bool ShouldClearSelectionBeforeExecution() const override { return false; }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return {});
        const tund::IModelView* view = GetCurrentModelView();
        VESK_CHECK(view, "pModelView为空", return {});
        const Ids ids = GetSelectedIds();
        VESK_CHECK(!ids.empty(), IsForGrids() ? "选中的轴网少于1" : "选中的标高少于1", return {});

        // The transaction must be open before the switch function changes the document. If that
        // function returns false, the command leaves before Commit and no success notice appears.
        const auto transaction = tund::IUserTransaction::Create(document, Tr(m_switch.transactionName));
        VESK_CHECK(m_switch.run(document, view->GetElementId(), ids), "切换失败", return {});
        VESK_CHECK(transaction->Commit(), "提交事务失败", return {});

        // From here on the change is committed, so the panel and the view are refreshed from the
        // new state.
        DynamicPanelUtils::UpdateDynamicPanel();
        tund::NotificationUtils::PostNotification(tund::NotificationTypes::Success, Tr(m_switch.notice));
        GetCurrentUIDoc()->Refresh();
        return {};
    }

protected:
    using Ids = std::vector<tund::ElementId>;

    enum class Scope { Global, ViewLocal };

    struct Switch
    {
        // Used for visibility only. The change itself comes from run, so the two must name the
        // same direction.
        Scope target;
        bool (*run)(tund::IDocument* document, tund::ElementId viewId, const Ids& ids);
        const wchar_t* transactionName;
        const wchar_t* notice;
    };

    BatchSwitchCommandBase(const std::wstring& commandId, DatumKind kind, const Switch& what)
        : DatumCommandBase(commandId, kind)
        , m_switch(what)
    {}

    // IsVisibleImpl goes first. When it is true there is a document, a current model view and at
    // least one selected datum of the right kind, which overrides may rely on.
    bool IsEnabledImpl() const override { return IsVisibleImpl() && tund::CmdStatusUtils::IsInProjectEnvironment(); }

private:
    bool IsVisibleImpl() const override
    {
        // Without a document or in an unsuitable view an empty list stands in, so the function
        // returns before it dereferences the current view below.
        const Ids ids = IsEditedInCurrentView() ? GetSelectedIds() : Ids();
        if (ids.empty())
            return false;
        const auto areAllLocal = IsForGrids() ? yel::GridNewUtils::AllOfGridsAreLocalInCurrentView
                                              : yel::LevelUtils::AllOfLevelsAreLocalInCurrentView;
        // The command to global shows when all selected datums are local, the command to local
        // when at least one is not. With one local and one global grid selected, areAllLocal is
        // false, so only the switch to local is offered. For a given kind and selection the two
        // are therefore not visible together.
        return areAllLocal(GetCurrentDocument(), GetCurrentModelView()->GetElementId(), ids) ==
               (m_switch.target == Scope::Global);
    }

    bool IsForGrids() const { return GetKind() == DatumKind::Grid; }

    // Keeps the selection's order and drops elements of other kinds, so a mixed selection of grids
    // and walls still works on the grids alone.
    Ids GetSelectedIds() const
    {
        const auto isOfKind = IsForGrids() ? yel::GridNewUtils::IsGrid : yel::LevelUtils::IsLevel;
        Ids ids;
        for (tund::ElementId id : GetSelection()) {
            if (isOfKind(GetCurrentDocument()->GetElement(id)))
                ids.push_back(id);
        }
        return ids;
    }

    Switch m_switch;
};

class BatchSwitchGridsToGlobalCommand : public BatchSwitchCommandBase
{
public:
    BatchSwitchGridsToGlobalCommand()
        : BatchSwitchCommandBase(
              L"veskBatchSwitchGridsToGlobalCommand", DatumKind::Grid,
              {Scope::Global, yel::GridNewUtils::SwitchGridsToGlobal, L"切换轴网为全局", L"切换到全局轴网成功"})
    {}
};

class BatchSwitchGridsToLocalCommand : public BatchSwitchCommandBase
{
public:
    BatchSwitchGridsToLocalCommand()
        : BatchSwitchCommandBase(
              L"veskBatchSwitchGridsToLocalCommand", DatumKind::Grid,
              {Scope::ViewLocal, yel::GridNewUtils::SwitchGridsToLocal, L"切换轴网为视图级", L"切换到视图级轴网成功"})
    {}

private:
    bool IsEnabledImpl() const override
    {
        // The base test must stay on the left, since it establishes that the current model view
        // exists before it is asked whether it blocks local grids.
        return BatchSwitchCommandBase::IsEnabledImpl() && !GetCurrentModelView()->BlocksViewLocalGrids();
    }
};

class BatchSwitchLevelsToGlobalCommand : public BatchSwitchCommandBase
{
public:
    BatchSwitchLevelsToGlobalCommand()
        : BatchSwitchCommandBase(
              L"veskBatchSwitchLevelsToGlobalCommand", DatumKind::Level,
              {Scope::Global, yel::LevelUtils::SwitchLevelsToGlobal, L"切换标高为全局", L"切换到全局标高成功"})
    {}
};

class BatchSwitchLevelsToLocalCommand : public BatchSwitchCommandBase
{
public:
    BatchSwitchLevelsToLocalCommand()
        : BatchSwitchCommandBase(
              L"veskBatchSwitchLevelsToLocalCommand", DatumKind::Level,
              {Scope::ViewLocal, yel::LevelUtils::SwitchLevelsToLocal, L"切换标高为视图级", L"切换到视图级标高成功"})
    {}
};

VESK_REGISTER_COMMAND(BatchSwitchGridsToGlobalCommand);
VESK_REGISTER_COMMAND(BatchSwitchGridsToLocalCommand);
VESK_REGISTER_COMMAND(BatchSwitchLevelsToGlobalCommand);
VESK_REGISTER_COMMAND(BatchSwitchLevelsToLocalCommand);

} // namespace vesk
