#pragma once

#include <tund/JournalUi.h>

#include <QPointer>
#include <QWidget>

namespace vesk {

/// Gives the journal a recorder and a replayer for the rows of the buildings dialog. The dialog does
/// not register it.
class BuildingDialogJournalCreator : public tund::IJournalUiRecorderAndReplayerCreator
{
public:
    /// Both act for the widget's whole class. False when there is nothing to do.
    static bool RegisterToJournal(QWidget* rowWidget);
    static bool UnregisterToJournal(const QWidget* rowWidget);

    explicit BuildingDialogJournalCreator(QWidget* rowWidget)
        : m_rowWidget(rowWidget)
    {}

    std::wstring GetWidgetClassName() const override;
    tund::OwnerPtr<tund::IJournalUiRecorder> CreateRecorder() const override;
    tund::OwnerPtr<tund::IJournalUiReplayer> CreateReplayer() const override;

private:
    QPointer<QWidget> m_rowWidget;
};

} // namespace vesk
