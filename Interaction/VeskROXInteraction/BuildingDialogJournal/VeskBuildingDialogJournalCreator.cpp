#include "BuildingDialogJournal/VeskBuildingDialogJournalCreator.h"

#include "BuildingDialogJournal/VeskBuildingDialogJournalRecorder.h"
#include "BuildingDialogJournal/VeskBuildingDialogJournalReplayer.h"
#include "VeskGuard.h"

#include <tund/StringUtil.h>

namespace vesk {
namespace {

std::wstring ClassNameOf(const QWidget& widget)
{
    return tund::StringUtil::ToWString(widget.metaObject()->className());
}

} // namespace

bool BuildingDialogJournalCreator::RegisterToJournal(QWidget* rowWidget)
{
    VESK_CHECK(rowWidget, "pRowWidget为空", return false);
    return !tund::JournalUtils::IsJournalUiRecorderAndReplayerCreatorRegistered(ClassNameOf(*rowWidget)) &&
           tund::JournalUtils::RegisterJournalUiRecorderAndReplayerCreator(
               tund::MakeOwner<BuildingDialogJournalCreator>(rowWidget));
}

bool BuildingDialogJournalCreator::UnregisterToJournal(const QWidget* rowWidget)
{
    VESK_CHECK(rowWidget, "pRowWidget为空", return false);
    return tund::JournalUtils::UnregisterJournalUiRecorderAndReplayerCreator(ClassNameOf(*rowWidget));
}

std::wstring BuildingDialogJournalCreator::GetWidgetClassName() const
{
    VESK_CHECK(m_rowWidget, "m_pRowWidget为空", return {});
    return ClassNameOf(*m_rowWidget);
}

tund::OwnerPtr<tund::IJournalUiRecorder> BuildingDialogJournalCreator::CreateRecorder() const
{
    return tund::MakeOwner<BuildingDialogJournalRecorder>();
}

tund::OwnerPtr<tund::IJournalUiReplayer> BuildingDialogJournalCreator::CreateReplayer() const
{
    return tund::MakeOwner<BuildingDialogJournalReplayer>();
}

} // namespace vesk
