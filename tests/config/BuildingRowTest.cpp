/*
 * Tests one row of the building list: its hover buttons, the editing of its name, and the
 * recording and replaying of its events in the journal. The fixture builds a visible row and acts
 * as its name validator, and the tests drive it with synthetic events and keys. The journal test
 * registers the creator first, then records an event and feeds the result to the replayer.
 */
#include <BuildingDialogJournal/VeskBuildingDialogJournalCreator.h>
#include <BuildingDialogJournal/VeskBuildingDialogJournalRecorder.h>
#include <Dialog/ProjectConfig/VeskCollaborationBuildingRow.h>

#include <support/Printers.h>
#include <support/Widgets.h>

#include <jo/JoQtBalloonTip.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Creator = vesk::BuildingDialogJournalCreator;

// The fixture is also the validator, refusing names that contain an exclamation mark. The row is a
// member and is destroyed before the base it points to.
class BuildingRow : public testing::Test, public vesk::BuildingNameValidator
{
protected:
    BuildingRow()
    {
        row.SetValidator(this);
        // Placed away from the screen's origin, so that the journal test can put the pointer
        // inside the row or, at 0,0, outside it.
        row.setGeometry(300, 300, 400, 25);
        row.show();
    }

    bool Validate(const vesk::CollaborationBuildingRow*, const std::wstring& name, std::wstring& message) override
    {
        // The message is filled in for accepted names too, so the row has to go by the return
        // value when it decides whether to show a tip.
        message = L"不能用" + name;
        return name.find(L'!') == std::wstring::npos;
    }

    void Send(QEvent::Type type)
    {
        QEvent event(type);
        QApplication::sendEvent(&row, &event);
    }

    static QStringList Tips()
    {
        QStringList texts;
        // Searches all the widgets of the application, since a tip need not be a child of the row,
        // and keeps only the visible ones.
        for (const QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<const jo::JoQtBalloonTip*>(widget) && widget->isVisible())
                texts.append(widget->findChild<QLabel*>() ? support::VisibleText(*widget).trimmed()
                                                          : widget->property("text").toString());
        }
        return texts;
    }

    // Has to be declared before the three pointers, which are looked up among its children as the
    // fixture is built.
    vesk::CollaborationBuildingRow row{L"A", L"A-1", nullptr, nullptr};
    QLineEdit* editor = row.findChild<QLineEdit*>("LineEdit/A-1");
    QPushButton* editButton = row.findChild<QPushButton*>("EditButtonA-1");
    QPushButton* deleteButton = row.findChild<QPushButton*>("DeleteButtonA-1");
};

TEST_F(BuildingRow, OffersItsButtonsUnderThePointerOnlyWhileEditable)
{
    const QSignalSpy deletions(&row, &vesk::CollaborationBuildingRow::DeleteItem);
    Send(QEvent::Enter);
    EXPECT_TRUE(editButton->isVisible() && !editButton->icon().isNull());
    deleteButton->click();
    EXPECT_EQ(deletions.size(), 1);

    Send(QEvent::Leave);
    // Switched off while the pointer is away, so the next Enter must show neither button.
    row.SetEditable(false);
    Send(QEvent::Enter);
    EXPECT_FALSE(editButton->isVisible() || deleteButton->isVisible());
}

TEST_F(BuildingRow, TakesOnlyANameThatIsAcceptedAndConfirmed)
{
    editButton->click();
    QTest::keyClicks(editor, "!");
    EXPECT_THAT(Tips(), ElementsAre("不能用A!"));
    // Return on a refused name closes the editor and its tip and keeps the old name.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_THAT(Tips(), IsEmpty());
    EXPECT_FALSE(row.IsNameChanged() || editor->isVisible());

    editButton->click();
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(row.IsNameChanged() || editor->isVisible());

    editButton->click();
    // The \b types a backspace: A! is refused, A is restored, and A3 is accepted, so the tip must
    // be gone before Return.
    QTest::keyClicks(editor, "!\b3");
    EXPECT_THAT(Tips(), IsEmpty());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(row.GetName(), L"A3");
}

TEST_F(BuildingRow, WhatTheJournalRecordsOfItCanBeReplayed)
{
    // Nothing is registered yet, so there is nothing to remove; a second registration is refused
    // in the same way.
    EXPECT_FALSE(Creator::UnregisterToJournal(&row));
    ASSERT_TRUE(Creator::RegisterToJournal(&row));
    EXPECT_FALSE(Creator::RegisterToJournal(&row));
    const auto* creator = tund::JournalUtils::GetJournalUiRecorderAndReplayerCreator(L"vesk::CollaborationBuildingRow");
    ASSERT_TRUE(creator);

    const tund::IUIObject object(static_cast<QObject*>(&row));
    QEvent enter(QEvent::Enter);
    const tund::IUIEvent event(&enter);
    std::wstring name;
    tund::JournalUiParameters parameters;
    // With the pointer inside the row the event is not recorded; with the pointer at the origin,
    // outside the row, it is.
    QCursor::setPos(row.mapToGlobal({5, 5}));
    EXPECT_FALSE(creator->CreateRecorder()->Record(&object, &event, name, parameters));
    QCursor::setPos(0, 0);
    ASSERT_TRUE(creator->CreateRecorder()->Record(&object, &event, name, parameters));
    // These are screen coordinates: relative to the row, the origin would be -300 in both
    // directions.
    EXPECT_EQ(parameters,
              (tund::JournalUiParameters{{L"ButtonType", L"Left"}, {L"MousePosX", L"0"}, {L"MousePosY", L"0"}}));

    const auto replayer = creator->CreateReplayer();
    // An event name that the row does not handle counts as replayed and changes nothing.
    EXPECT_TRUE(replayer->Replay(&object, L"Wheel", {}));
    // Without the two positions the replay fails, and the buttons must still be hidden afterwards.
    EXPECT_FALSE(replayer->Replay(&object, name, {{L"ButtonType", L"Left"}}));
    EXPECT_FALSE(editButton->isVisible());
    EXPECT_TRUE(replayer->Replay(&object, name, parameters));
    EXPECT_TRUE(editButton->isVisible());
    EXPECT_TRUE(replayer->Replay(&object, L"MousePress", parameters));
    EXPECT_TRUE(row.IsChecked());

    // An object that wraps a number instead of a row must be refused, not cast.
    const tund::IUIObject foreign(42);
    EXPECT_FALSE(replayer->Replay(&foreign, name, parameters));
    EXPECT_FALSE(vesk::ViewMouseMoveEventFilter::ShouldFilterEvent(&object, &event));
    EXPECT_TRUE(Creator::UnregisterToJournal(&row));
}

} // namespace
