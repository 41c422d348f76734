#pragma once

#include <tund/JournalUi.h>

#include <QKeyEvent>

namespace vesk {

/// Sends a row the mouse events that a journal holds. Any other event is passed over.
class BuildingDialogJournalReplayer : public tund::IJournalUiReplayer
{
public:
    /// For "KeyPress" and "KeyRelease"; null for any other name.
    static std::unique_ptr<QKeyEvent> CreateKeyEvent(const std::wstring& eventName, int key,
                                                     Qt::KeyboardModifiers modifiers);

    bool Replay(const tund::IUIObject* uiObject, const std::wstring& eventName,
                const tund::JournalUiParameters& parameters) override;
};

} // namespace vesk
