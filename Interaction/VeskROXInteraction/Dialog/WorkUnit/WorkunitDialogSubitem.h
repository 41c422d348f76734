#pragma once

#include <QComboBox>
#include <QLineEdit>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace vesk {

/// A sub-item (building) as the page names it.
struct IdNameInfo
{
    std::string name;
    std::string id;
};

/// A combo box that knows whether its list is open.
class RoxComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    bool IsPopupHidden() const { return m_popupHidden; }
    void showPopup() override;
    void hidePopup() override;

private:
    bool m_popupHidden = true;
};

/// The read-only field of a combo box. A click on it opens the list, the next one closes it.
class ComboBoxLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ComboBoxLineEdit(RoxComboBox* combo);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onTextChanged() { m_openOnNextClick = true; }

    RoxComboBox* m_combo;
    bool m_openOnNextClick = true;
};

/// The widget on one row of the list: a sub-item, whose text shows through it, or the link.
class SubItemComboboxItem : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void CreateSubItem(const IdNameInfo& subItem);
    void CreateHyperLink(const std::string& planUrl);

    bool IsLink() const { return m_hyperButton != nullptr; }
    const IdNameInfo& GetSubItem() const { return m_subItem; }

private:
    void OnHyperButtonClicked();

    QPushButton* m_hyperButton = nullptr;
    IdNameInfo m_subItem;
    std::string m_planUrl;
};

/// Lets the user choose a work unit's sub-item. It lists them last first, and a link to the page
/// where they are planned below them.
class SubItemPicker : public RoxComboBox
{
    Q_OBJECT

public:
    explicit SubItemPicker(QWidget* parent);

    void Fill(const std::vector<IdNameInfo>& subItems, const std::string& planUrl);

    /// Shows the hint in grey until a sub-item is chosen.
    void StartWithHint(const QString& hint);

    /// The id stays chosen also when no row has it.
    void StartWith(const std::string& id);
    void StartWithFirstRow();

    /// In place of Fill: shows that sub-item's name over an empty list.
    void LockTo(const std::vector<IdNameInfo>& subItems, const std::string& id);

    const std::string& GetChosenId() const { return m_chosenId; }

signals:
    void subItemChosen();

private:
    void AddRow(const QString& text, SubItemComboboxItem* widget);
    const SubItemComboboxItem* RowAt(int row) const;
    void OnSubItemclicked(int row);
    void OnSubItemTextChanged(const QString& text);
    void ShowChosen();

    QListWidget* m_subItemWidget;
    int m_chosenRow = -1;
    std::string m_chosenId;
    QString m_hint;
};

} // namespace vesk
