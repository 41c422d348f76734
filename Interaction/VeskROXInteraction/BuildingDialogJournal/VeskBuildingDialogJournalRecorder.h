#pragma once

#include <tund/JournalUi.h>

namespace vesk {

/// Records that the pointer entered or left a row, but only while the pointer is outside it.
class BuildingDialogJournalRecorder : public tund::IJournalUiRecorder
{
public:
    bool Record(const tund::IUIObject* uiObject, const tund::IUIEvent* uiEvent, std::wstring& eventName,
                tund::JournalUiParameters& parameters) override;
};

class ViewMouseMoveEventFilter
{
public:
    /// True for a mouse move on the main model view.
    static bool ShouldFilterEvent(const tund::IUIObject* uiObject, const tund::IUIEvent* uiEvent);
};

} // namespace vesk
