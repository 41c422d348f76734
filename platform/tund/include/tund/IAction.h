#pragma once

#include <tund/Geometry.h>
#include <tund/OwnerPtr.h>

#include <optional>
#include <vector>

namespace tund {

class IUiView;

enum class ActionFinishStatus { Successful = 1, Cancelled = 2 };

/// An interaction with the mouse that a command starts. The handlers answer whether they used the event.
class IAction
{
public:
    virtual ~IAction() = default;

    virtual void InitAction(IUiView* /*view*/) {}
    virtual bool OnLButtonDown(IUiView* /*view*/, const Vector3d& /*point*/) { return false; }
    virtual bool OnLButtonUp(IUiView* /*view*/, const Vector3d& /*point*/) { return false; }
    virtual bool OnMovePoint(IUiView* /*view*/, const Vector3d& /*point*/) { return false; }
    virtual void OnChildActionFinished(IUiView* /*view*/, ActionFinishStatus /*status*/) {}

    /// The host destroys the action once the running handler has returned.
    void MarkFinishStatus(ActionFinishStatus status) { m_finishStatus = status; }
    std::optional<ActionFinishStatus> GetFinishStatus() const { return m_finishStatus; }

private:
    std::optional<ActionFinishStatus> m_finishStatus;
};

class ActionBase : public IAction
{
protected:
    /// The child gets the events until it finishes; then OnChildActionFinished is called.
    void StartChildAction(OwnerPtr<IAction> child);

    /// Has the current document's views painted again.
    void UpdateView();
};

/// The running actions. The topmost gets the mouse events of the current view, in model coordinates.
class ActionStack
{
public:
    static ActionStack* Get();

    bool IsEmpty() const { return m_entries.empty(); }

    /// True while an action's handler runs.
    bool IsDispatching() const { return m_dispatchDepth > 0; }

    void Start(OwnerPtr<IAction> action, const IAction* parent = nullptr);
    bool LButtonDown(const Vector3d& point) { return Dispatch(&IAction::OnLButtonDown, point); }
    bool LButtonUp(const Vector3d& point) { return Dispatch(&IAction::OnLButtonUp, point); }
    bool MovePoint(const Vector3d& point) { return Dispatch(&IAction::OnMovePoint, point); }

    /// What Esc does.
    void CancelTop();
    void CancelAll();

private:
    struct Entry
    {
        OwnerPtr<IAction> action;
        const IAction* parent;
    };

    bool Dispatch(bool (IAction::*handler)(IUiView*, const Vector3d&), const Vector3d& point);
    void RemoveFinished();

    std::vector<Entry> m_entries;
    int m_dispatchDepth = 0;
};

} // namespace tund
