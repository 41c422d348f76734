#pragma once

#include <tund/OwnerPtr.h>

#include <any>
#include <map>
#include <string>

class QEvent;
class QObject;

namespace tund {

/// Something of the UI toolkit, as the journal passes it on without knowing its type.
template <class Expected>
class UiValue
{
public:
    explicit UiValue(std::any value)
        : m_value(std::move(value))
    {}

    /// Null when it holds no pointer of exactly the expected type.
    Expected* GetValue() const
    {
        Expected* const* held = std::any_cast<Expected*>(&m_value);
        return held ? *held : nullptr;
    }

private:
    std::any m_value;
};

using IUIObject = UiValue<QObject>;
using IUIEvent = UiValue<QEvent>;
using JournalUiParameters = std::map<std::wstring, std::wstring>;

class IJournalUiRecorder
{
public:
    virtual ~IJournalUiRecorder() = default;

    /// Turns a widget's event into a name and parameters. False for an event that is not recorded.
    virtual bool Record(const IUIObject* object, const IUIEvent* event, std::wstring& eventName,
                        JournalUiParameters& parameters) = 0;
};

class IJournalUiReplayer
{
public:
    virtual ~IJournalUiReplayer() = default;

    /// Sends the widget the event that was recorded so.
    virtual bool Replay(const IUIObject* object, const std::wstring& eventName,
                        const JournalUiParameters& parameters) = 0;
};

/// Serves all widgets of one class.
class IJournalUiRecorderAndReplayerCreator
{
public:
    virtual ~IJournalUiRecorderAndReplayerCreator() = default;

    virtual std::wstring GetWidgetClassName() const = 0;
    virtual OwnerPtr<IJournalUiRecorder> CreateRecorder() const = 0;
    virtual OwnerPtr<IJournalUiReplayer> CreateReplayer() const = 0;
};

namespace JournalUtils {

/// False, and the creator is dropped, when its class name is empty or taken. A library has to
/// unregister its creators before it is unloaded.
bool RegisterJournalUiRecorderAndReplayerCreator(OwnerPtr<IJournalUiRecorderAndReplayerCreator> creator);
bool UnregisterJournalUiRecorderAndReplayerCreator(const std::wstring& className);
bool IsJournalUiRecorderAndReplayerCreatorRegistered(const std::wstring& className);

/// Null when the class has none.
const IJournalUiRecorderAndReplayerCreator* GetJournalUiRecorderAndReplayerCreator(const std::wstring& className);

} // namespace JournalUtils
} // namespace tund
