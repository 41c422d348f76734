/*
 * Hosts a form in a zelt::Pallet and reports how it was closed. ShowDialog resets m_result, shows
 * the pallet and returns what OnConfirm or onKeyEvent has left there.
 */
#include "Dialog/PalletDialog.h"

#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <zelt/WorkBench.h>

namespace vesk {
namespace {

// The position of the confirm text in the list given to setButtons, which OnConfirm compares with
// the pressed button.
constexpr int ConfirmButton = 0;

} // namespace

PalletDialog::PalletDialog(const std::wstring& title, const std::wstring& confirmText, QWidget* parent)
    : QWidget(parent)
{
    if (zelt::WorkBench* workBench = zelt::WorkBench::get())
        setStyleSheet(workBench->styleSheetComposer()->toString());
    m_pallet.header()->setTitle(Tr(title));
    m_pallet.header()->addButton({Tr(L"关闭"), Tr(L"关闭"), L":/images/Close"});
    m_pallet.footer()->setButtons({Tr(confirmText), Tr(L"取消")}, ConfirmButton);
    m_pallet.setWantBorder(true);
    m_pallet.setQtContent(this);
    m_pallet.setEventHander(this);
}

int PalletDialog::ShowDialog()
{
    m_result = NotConfirmed;
    m_pallet.show();
    return m_result;
}

void PalletDialog::OnHide()
{
    m_pallet.hide();
}

bool PalletDialog::OnConfirm()
{
    if (m_pallet.footer()->pressedButton() != ConfirmButton)
        return true;
    if (CheckInput())
        m_result = Confirmed;
    // A refused form returns false and stays open, unless the subclass overrides
    // StaysOpenWhenRefused; then it closes as NotConfirmed.
    return m_result == Confirmed || !StaysOpenWhenRefused();
}

bool PalletDialog::onKeyEvent(zelt::Pallet*, EKey key)
{
    VESK_CHECK(key == EKey::Escape, "The current key is not valid!", return false);
    m_result = NotConfirmed;
    m_pallet.hide();
    return false;
}

} // namespace vesk
