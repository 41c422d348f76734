/*
 * Runs the interactive actions as a stack in which only the top one receives input. Start pushes
 * an action and initialises it, Dispatch passes a point to the top, and the cancel methods only
 * mark a status. RemoveFinished then does the actual removal, and only when no handler is running,
 * so an action is never destroyed inside its own call.
 */
#include <tund/IAction.h>

#include <tund/HostEvents.h>
#include <tund/IUiDocumentViewManager.h>

#include <QScopedValueRollback>

namespace tund {
namespace {

IUiView* CurrentView()
{
    return IUiDocumentViewManager::Get()->GetCurrentUiView();
}

void RefreshCurrentDocument()
{
    if (IUiView* view = CurrentView())
        view->GetUiDocument()->Refresh();
}

} // namespace

void ActionBase::StartChildAction(OwnerPtr<IAction> child)
{
    ActionStack::Get()->Start(std::move(child), this);
}

void ActionBase::UpdateView()
{
    RefreshCurrentDocument();
}

ActionStack* ActionStack::Get()
{
    static ActionStack stack;
    return &stack;
}

void ActionStack::Start(OwnerPtr<IAction> action, const IAction* parent)
{
    if (!action)
        return;
    // InitAction may start a child and so push further entries; this pointer still names the right
    // action afterwards, whereas the top of the stack may not.
    IAction* started = action.get();
    m_entries.push_back({std::move(action), parent});
    {
        const QScopedValueRollback dispatching(m_dispatchDepth, m_dispatchDepth + 1);
        started->InitAction(CurrentView());
    }
    RemoveFinished();
    emit HostEvents::Get()->actionsChanged();
}

bool ActionStack::Dispatch(bool (IAction::*handler)(IUiView*, const Vector3d&), const Vector3d& point)
{
    if (IsEmpty())
        return false;
    bool handled = false;
    {
        const QScopedValueRollback dispatching(m_dispatchDepth, m_dispatchDepth + 1);
        handled = (m_entries.back().action.get()->*handler)(CurrentView(), point);
    }
    // Must stay outside the block above: the depth has to drop back first, or the removal would be
    // put off.
    RemoveFinished();
    return handled;
}

void ActionStack::CancelTop()
{
    if (!IsEmpty())
        m_entries.back().action->MarkFinishStatus(ActionFinishStatus::Cancelled);
    RemoveFinished();
}

void ActionStack::CancelAll()
{
    for (const Entry& entry : m_entries)
        entry.action->MarkFinishStatus(ActionFinishStatus::Cancelled);
    RemoveFinished();
}

void ActionStack::RemoveFinished()
{
    const auto isFinished = [](const Entry& entry) { return entry.action->GetFinishStatus().has_value(); };
    const auto anyFinished = [&] { return std::any_of(m_entries.begin(), m_entries.end(), isFinished); };
    if (IsDispatching() || !anyFinished())
        return;

    // An action that ends takes those above it along.
    while (anyFinished()) {
        const QScopedValueRollback dispatching(m_dispatchDepth, m_dispatchDepth + 1);
        Entry ended = std::move(m_entries.back());
        m_entries.pop_back();
        const ActionFinishStatus status = ended.action->GetFinishStatus().value_or(ActionFinishStatus::Cancelled);
        ended.action.reset();
        // With A, its child B and B's child C on the stack, B finishing pops C first as Cancelled.
        // B is not told, since it is itself finished; then B is popped and A hears B's status.
        if (!IsEmpty() && m_entries.back().action.get() == ended.parent && !anyFinished())
            m_entries.back().action->OnChildActionFinished(CurrentView(), status);
    }
    RefreshCurrentDocument();
    emit HostEvents::Get()->actionsChanged();
}

} // namespace tund
