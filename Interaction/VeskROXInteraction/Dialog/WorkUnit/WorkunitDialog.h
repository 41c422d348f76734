#pragma once

#include "Dialog/PalletDialog.h"
#include "Dialog/WorkUnit/WorkunitDialogSubitem.h"

#include <map>

namespace Ui {
class WorkunitForm;
}

namespace vesk {

/// A group or a template as the page names it.
struct IdNameCurrentInfo
{
    bool current = false;
    std::string name;
    std::string id;
};

/// The form that the create, edit and clone dialogs share. It changes nothing: the page does, with
/// what the listener reads from it.
class WorkunitDialog : public PalletDialog
{
    Q_OBJECT

public:
    ~WorkunitDialog() override;

    std::string GetWorkunitName() const;
    std::string GetDescription() const;
    std::string GetTeamId() const;
    std::string GetTemplateId() const;
    std::string GetSubItemId() const;

protected:
    WorkunitDialog(const std::wstring& title, const std::wstring& confirmText, const std::string& projectId);

    /// The last entry that is marked current is selected, else the first.
    static void FillCombo(QComboBox& combo, const std::vector<IdNameCurrentInfo>& entries);

    /// Fills the field without cutting the text.
    void SetDescription(const std::string& description);

    // Each check tells the user what is wrong.
    bool CheckNameIsFree();
    bool CheckTeamIsChosen() const;
    static bool Refuse(const std::wstring& text);

    const std::unique_ptr<Ui::WorkunitForm> m_form;

private:
    void OnDescriptionTextEditChanged();
    void UpdateCounter();

    std::wstring m_projectId;
};

class WorkunitCreateDialog : public WorkunitDialog
{
    Q_OBJECT

public:
    using NamesById = std::map<std::string, std::string>;

    WorkunitCreateDialog(const NamesById& templates, const NamesById& teams, const std::vector<IdNameInfo>& subItems,
                         const std::string& projectId, const std::string& planUrl);

private:
    void InitSubItemDialog(const std::vector<IdNameInfo>& subItems, const std::string& planUrl);
    void FillLists(const NamesById& templates, const NamesById& teams);
    bool CheckInput() override;
};

class WorkunitEditDialog : public WorkunitDialog
{
    Q_OBJECT

public:
    /// The work unit as it is now.
    struct Values
    {
        std::string name;
        int version = 0;
        std::string description;
        std::string subItemId;
        bool subItemLocked = false;
    };

    WorkunitEditDialog(const std::vector<IdNameCurrentInfo>& templates, const std::vector<IdNameCurrentInfo>& teams,
                       const std::vector<IdNameInfo>& subItems, const Values& values, const std::string& projectId,
                       const std::string& planUrl);

private:
    void InitSubItemDialog(const std::vector<IdNameInfo>& subItems, const Values& values, const std::string& planUrl);
    void FillData(const std::vector<IdNameCurrentInfo>& templates, const std::vector<IdNameCurrentInfo>& teams,
                  const Values& values);
    bool CheckInput() override;

    std::string m_initialName;
};

class WorkunitCloneDialog : public WorkunitDialog
{
    Q_OBJECT

public:
    WorkunitCloneDialog(const std::vector<IdNameInfo>& subItems, const std::vector<IdNameCurrentInfo>& teams,
                        const std::string& sourceName, const std::string& projectId, const std::string& planUrl);

private:
    // This form has no such rows.
    using WorkunitDialog::GetDescription;
    using WorkunitDialog::GetTemplateId;

    void InitDialog();
    void InitSubItemDialog(const std::vector<IdNameInfo>& subItems, const std::string& planUrl);
    void FillTeams(const std::vector<IdNameCurrentInfo>& teams);
    void SetSourceName(const std::string& sourceName);
    bool CheckInput() override;
};

} // namespace vesk
