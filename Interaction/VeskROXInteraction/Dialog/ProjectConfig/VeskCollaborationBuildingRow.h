#pragma once

#include <vesk/CollaborationBuildingConfig.h>

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vesk {

class CollaborationBuildingRow;

class BuildingNameValidator
{
public:
    virtual ~BuildingNameValidator() = default;

    /// False, with a translated reason in `message`, for a name that the row must not take.
    virtual bool Validate(const CollaborationBuildingRow* row, const std::wstring& name, std::wstring& message) = 0;
};

/// One building of the buildings dialog: a radio button and a name. While the pointer is over an
/// editable row, it offers to edit the name in place and to delete the building.
class CollaborationBuildingRow : public QWidget
{
    Q_OBJECT

public:
    /// The key makes the object names of the row and its children unique.
    CollaborationBuildingRow(const std::wstring& name, const std::wstring& key, QButtonGroup* group, QWidget* parent);

    const std::wstring& GetId() const { return m_id; }
    void SetId(const std::wstring& id) { m_id = id; }
    BuildingType GetType() const { return m_type; }
    void SetType(BuildingType type) { m_type = type; }
    int GetVersion() const { return m_version; }
    void SetVersion(int version) { m_version = version; }

    std::wstring GetName() const;
    bool IsNameChanged() const { return GetName() != m_initialName; }

    bool IsChecked() const;
    void SetChecked(bool checked);
    void SetRadioEnabled(bool enabled);
    void SetEditEnabled(bool enabled);
    void SetDeleteEnabled(bool enabled);
    void SetEditable(bool editable) { m_editable = editable; }

    /// Borrowed. Without one, every name is taken.
    void SetValidator(BuildingNameValidator* validator) { m_validator = validator; }

    void OnEditButtonClick();

    /// Below the editor, in place of the tip that any row showed before.
    void ShowBalloonTip(const std::wstring& message);

signals:
    void DeleteItem(QWidget* pRowWidget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPushButton* CreateHoveButton(const std::wstring& icon);
    void SetObjectNames(const QString& key);
    void ShowHoverButtons(bool shown);
    bool Accepts(const QString& name, std::wstring& message) const;
    void OnDeleteButtonClick();
    void OnTextEdited(const QString& text);
    void OnEditingFinished();
    void LeaveEditMode();

    QRadioButton* m_radioButton;
    QLabel* m_nameLabel;
    QLineEdit* m_nameEdit;
    QPushButton* m_editButton;
    QPushButton* m_deleteButton;
    std::wstring m_id;
    int m_version = 0;
    bool m_editable = true;
    bool m_editing = false;
    std::wstring m_initialName;
    BuildingType m_type = BuildingType::Invalid;
    BuildingNameValidator* m_validator = nullptr;
};

} // namespace vesk
