#include "Dialog/WorkUnit/VeskSaveNewDatasetForm.h"

#include <rox/ICollaborationProjectManager.h>
#include <zelt/ZeltFormPallet.h>

#include <QString>

namespace vesk {
namespace {

constexpr wchar_t DatasetField[] = L"工作单元名称";
constexpr wchar_t ProjectField[] = L"所属项目";
constexpr wchar_t BuildingField[] = L"所属子项";
constexpr wchar_t TeamField[] = L"所属分组";
constexpr wchar_t DefaultTeam[] = L"机电";
constexpr int FormHeight = 400;

struct FieldError
{
    const wchar_t* field;
    const wchar_t* message;
};

/// The store takes no name of blanks only.
bool IsBlank(const std::wstring& name)
{
    return QString::fromStdWString(name).trimmed().isEmpty();
}

SaveNewDatasetValues ReadValues(const zelt::ZeltFormPallet& form)
{
    zelt::ZeltFormPallet::Values values = form.submitDatas();
    return {values[DatasetField], values[ProjectField], values[BuildingField],
            IsBlank(values[TeamField]) ? DefaultTeam : values[TeamField]};
}

bool HasProjectNamed(const std::wstring& name)
{
    const auto projects = rox::ICollaborationProjectManager::Get()->GetProjects();
    return std::any_of(projects.begin(), projects.end(),
                       [&](const auto& project) { return project->GetProjectName() == name; });
}

std::optional<FieldError> ValidateSaveNewDatasetForm(const SaveNewDatasetValues& values)
{
    if (IsBlank(values.datasetName))
        return FieldError{DatasetField, L"请输入工作单元名称"};
    if (IsBlank(values.projectName))
        return FieldError{ProjectField, L"请输入项目名称"};
    if (HasProjectNamed(values.projectName))
        return FieldError{ProjectField, L"存在同名项目,请重新输入"};
    return std::nullopt;
}

} // namespace

std::optional<SaveNewDatasetValues> ShowSaveNewDatasetForm()
{
    zelt::ZeltFormPallet form(L"保存工作单元", FormHeight, L"确定");
    form.addLineEditFormItem(
        DatasetField, L"未命名工作单元",
        L"工作单元是承载用户独立设计工作的基本单位，每位用户可以负\n责一个或多个工作单元进行协同工作");
    form.addLineEditFormItem(ProjectField, L"新建项目", L"协同项目为多方协作完成设计工作提供了独立、完整的项目环境");
    form.addComboBoxFormItem(BuildingField, {L"1#楼", L"2#楼", L"地库"}, 0,
                             L"项目拆解后的拆解项称为子项，每一子项对应一套独立的轴网标高");
    form.addLineEditFormItem(TeamField, DefaultTeam, L"用户可以按需对工作单元进行分组管理");
    form.setValidCheckAction([&form] {
        const std::optional<FieldError> error = ValidateSaveNewDatasetForm(ReadValues(form));
        if (error)
            form.setItemError(error->field, error->message);
        return !error;
    });

    if (form.exec() != zelt::FormAction::Submit)
        return std::nullopt;
    return ReadValues(form);
}

} // namespace vesk
