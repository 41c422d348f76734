#pragma once

#include <tund/IAction.h>

#include <QObject>

#include <string>

namespace tund {

struct PickPointExchangeData
{
    /// Sent, with the grip's id as "ElementId", when a point grip is pressed.
    std::wstring gripCommandId;
};

/// Waits for a click. One on a point grip starts the grip's command, and the wait goes on afterwards;
/// any other ends it. Meanwhile it keeps the grips on the geometry.
class IPickPointAction : public ActionBase
{
public:
    static OwnerPtr<IPickPointAction> Create(PickPointExchangeData data);

    explicit IPickPointAction(PickPointExchangeData data);

    bool OnLButtonDown(IUiView* view, const Vector3d& point) override;

private:
    PickPointExchangeData m_data;
    QObject m_connectionScope;
};

} // namespace tund
