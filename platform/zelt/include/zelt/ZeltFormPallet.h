#pragma once

#include <zelt/Pallet.h>

#include <functional>
#include <map>

class QFormLayout;
class QLabel;

namespace zelt {

enum class FormAction { Submit = 0, Cancel = 1 };

/// A modal form of labelled fields, each with an explanation and a place for its error.
class ZeltFormPallet : private IPalletEventHandler
{
public:
    /// By the fields' labels.
    using Values = std::map<std::wstring, std::wstring>;

    ZeltFormPallet(const std::wstring& caption, int height, const std::wstring& submitName);

    void addLineEditFormItem(const std::wstring& label, const std::wstring& value, const std::wstring& explanation);
    void addComboBoxFormItem(const std::wstring& label, const std::vector<std::wstring>& items, int selectedIndex,
                             const std::wstring& explanation);

    /// Runs at each submit, after the errors were cleared. False keeps the form open.
    void setValidCheckAction(std::function<bool()> check) { m_check = std::move(check); }
    void setItemError(const std::wstring& label, const std::wstring& message);

    Values submitDatas() const;
    FormAction exec();

private:
    struct Item
    {
        std::wstring label;
        QWidget* field;
        std::function<QString()> value;
        QLabel* error;
    };

    void OnHide() override { m_pallet.hide(); }
    bool OnConfirm() override;

    void addItem(const std::wstring& label, QWidget* field, std::function<QString()> value,
                 const std::wstring& explanation);

    QWidget m_content;
    QFormLayout* m_layout;
    std::vector<Item> m_items;
    std::function<bool()> m_check;
    Pallet m_pallet;
};

} // namespace zelt
