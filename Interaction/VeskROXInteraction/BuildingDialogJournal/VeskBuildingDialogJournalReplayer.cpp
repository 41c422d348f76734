#include "BuildingDialogJournal/VeskBuildingDialogJournalReplayer.h"

#include "BuildingDialogJournal/JournalNames.h"
#include "VeskGuard.h"

#include <QCoreApplication>

#include <optional>

namespace vesk {
namespace {

template <class Value, size_t Size>
std::optional<Value> Lookup(const std::pair<const wchar_t*, Value> (&table)[Size], const std::wstring& wanted)
{
    for (const auto& [name, value] : table) {
        if (name == wanted)
            return value;
    }
    return std::nullopt;
}

int ToInt(const std::wstring& text)
{
    return QString::fromStdWString(text).trimmed().toInt();
}

} // namespace

std::unique_ptr<QKeyEvent> BuildingDialogJournalReplayer::CreateKeyEvent(const std::wstring& eventName, int key,
                                                                         Qt::KeyboardModifiers modifiers)
{
    constexpr std::pair<const wchar_t*, QEvent::Type> KeyEvents[] = {{L"KeyPress", QEvent::KeyPress},
                                                                     {L"KeyRelease", QEvent::KeyRelease}};
    const std::optional<QEvent::Type> type = Lookup(KeyEvents, eventName);
    return type ? std::make_unique<QKeyEvent>(*type, key, modifiers) : nullptr;
}

bool BuildingDialogJournalReplayer::Replay(const tund::IUIObject* uiObject, const std::wstring& eventName,
                                           const tund::JournalUiParameters& parameters)
{
    VESK_CHECK(uiObject, "输入pIUIObject不应该有为空的情况", return false);
    VESK_CHECK(uiObject->GetValue(), "输入pObject中存储的控件对象类型不是QObject", return false);
    const std::optional<QEvent::Type> type = Lookup(journal::MouseEvents, eventName);
    if (!type)
        return true;

    VESK_CHECK(parameters.count(journal::ButtonType), "不存在键为宏JRN_PARAM_BUTTON_TYPE的参数", return false);
    VESK_CHECK(parameters.count(journal::MousePosX), "不存在键为宏JRN_PARAM_MOUSE_POSE_X的参数", return false);
    VESK_CHECK(parameters.count(journal::MousePosY), "不存在键为宏JRN_PARAM_MOUSE_POSE_Y的参数", return false);
    const QPoint position(ToInt(parameters.at(journal::MousePosX)), ToInt(parameters.at(journal::MousePosY)));
    const Qt::MouseButton button =
        Lookup(journal::OtherButtons, parameters.at(journal::ButtonType)).value_or(Qt::LeftButton);

    QMouseEvent event(*type, position, button, button, Qt::NoModifier);
    event.ignore();
    QCoreApplication::sendEvent(uiObject->GetValue(), &event);
    return true;
}

} // namespace vesk
