#include "BuildingDialogJournal/VeskBuildingDialogJournalRecorder.h"

#include "BuildingDialogJournal/JournalNames.h"
#include "VeskGuard.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace vesk {
namespace {

constexpr char MissingInput[] = "输入pIUIObject和pIUIEvent不应该有为空的情况";

std::wstring NameOf(Qt::MouseButton button)
{
    for (const auto& [name, other] : journal::OtherButtons) {
        if (other == button)
            return name;
    }
    return journal::LeftButton;
}

} // namespace

bool BuildingDialogJournalRecorder::Record(const tund::IUIObject* uiObject, const tund::IUIEvent* uiEvent,
                                           std::wstring& eventName, tund::JournalUiParameters& parameters)
{
    VESK_CHECK(uiObject && uiEvent, MissingInput, return false);
    VESK_CHECK(uiObject->GetValue(), "输入pObject中存储的控件对象类型不是QObject", return false);
    const QEvent* event = uiEvent->GetValue();
    VESK_CHECK(event, "输入pEvent中存储的事件对象类型不是QEvent", return false);

    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave)
        return false;
    eventName = event->type() == QEvent::Enter ? journal::MouseEnter : journal::MouseLeave;

    const auto* widget = qobject_cast<const QWidget*>(uiObject->GetValue());
    VESK_CHECK(widget, "接收leaveEvent的QObject不是QWidget", return false);
    if (widget->rect().contains(widget->mapFromGlobal(QCursor::pos())))
        return false;

    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    const QPoint position = mouse ? mouse->pos() : QPoint();
    parameters[journal::ButtonType] = NameOf(mouse ? mouse->button() : Qt::LeftButton);
    parameters[journal::MousePosX] = std::to_wstring(position.x());
    parameters[journal::MousePosY] = std::to_wstring(position.y());
    return true;
}

bool ViewMouseMoveEventFilter::ShouldFilterEvent(const tund::IUIObject* uiObject, const tund::IUIEvent* uiEvent)
{
    VESK_CHECK(uiObject && uiEvent, MissingInput, return false);
    VESK_CHECK(uiObject->GetValue(), "输入pIUIObject中存储的控件对象类型不是QObject", return false);
    VESK_CHECK(uiEvent->GetValue(), "输入pIUIEvent中存储的事件对象类型不是QEvent", return false);
    return qstrcmp(uiObject->GetValue()->metaObject()->className(), "RiView") == 0 &&
           uiEvent->GetValue()->type() == QEvent::MouseMove;
}

} // namespace vesk
