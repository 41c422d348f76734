#pragma once

#include <zelt/Pallet.h>

#include <QWidget>

namespace vesk {

/// A form in a modal pallet with a confirm and a cancel button.
class PalletDialog : public QWidget, public zelt::IPalletEventHandler
{
    Q_OBJECT

public:
    enum Result { Confirmed = 0, NotConfirmed = 1 };

    /// Returns when the pallet has closed.
    int ShowDialog();

protected:
    PalletDialog(const std::wstring& title, const std::wstring& confirmText, QWidget* parent = nullptr);

    /// False, after showing what is wrong, refuses the confirmation.
    virtual bool CheckInput() = 0;
    virtual bool StaysOpenWhenRefused() const { return true; }

private:
    void OnHide() override;
    bool OnConfirm() override;
    bool onKeyEvent(zelt::Pallet* pallet, EKey key) override;

    zelt::Pallet m_pallet;
    Result m_result = NotConfirmed;
};

} // namespace vesk
