#include "Dialog/WorkUnit/WorkunitDialog.h"

#include "Link/VeskCollaborationDatasetUtil.h"
#include "VeskTranslate.h"
#include "ui_WorkunitForm.h"

#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <zelt/Color.h>

namespace vesk {
namespace {

constexpr int MaxDescriptionLength = 200;
constexpr int CloneWidth = 365;

std::vector<IdNameCurrentInfo> InOrderOfIds(const WorkunitCreateDialog::NamesById& names)
{
    std::vector<IdNameCurrentInfo> entries;
    for (const auto& [id, name] : names)
        entries.push_back({false, name, id});
    return entries;
}

} // namespace

WorkunitDialog::WorkunitDialog(const std::wstring& title, const std::wstring& confirmText, const std::string& projectId)
    : PalletDialog(title, confirmText)
    , m_form(std::make_unique<Ui::WorkunitForm>())
    , m_projectId(tund::StringUtil::ToWString(projectId))
{
    m_form->setupUi(this);
    m_form->nameField->SetTexts(
        {"请输入工作单元名称，45字内", "请输入工作单元名称", "工作单元名字过长，请适当减小长度"});
    m_form->nameField->setFocus();
    m_form->counter->setStyleSheet("color:" + zelt::Color::fromCode(zelt::Color::Hint).hex());
    connect(m_form->descriptionEdit, &QTextEdit::textChanged, this, &WorkunitDialog::OnDescriptionTextEditChanged);
    connect(m_form->subItemPicker, &SubItemPicker::subItemChosen, m_form->subItemError, &QWidget::hide);
}

WorkunitDialog::~WorkunitDialog() = default;

std::string WorkunitDialog::GetWorkunitName() const
{
    return m_form->nameField->GetName().toStdString();
}

std::string WorkunitDialog::GetDescription() const
{
    return m_form->descriptionEdit->toPlainText().toStdString();
}

std::string WorkunitDialog::GetTeamId() const
{
    return m_form->teamCombo->currentData().toString().toStdString();
}

std::string WorkunitDialog::GetTemplateId() const
{
    return m_form->templateCombo->currentData().toString().toStdString();
}

std::string WorkunitDialog::GetSubItemId() const
{
    return m_form->subItemPicker->GetChosenId();
}

void WorkunitDialog::FillCombo(QComboBox& combo, const std::vector<IdNameCurrentInfo>& entries)
{
    for (const IdNameCurrentInfo& entry : entries) {
        combo.addItem(QString::fromStdString(entry.name), QString::fromStdString(entry.id));
        if (entry.current)
            combo.setCurrentIndex(combo.count() - 1);
    }
}

void WorkunitDialog::SetDescription(const std::string& description)
{
    const QSignalBlocker uncut(m_form->descriptionEdit);
    m_form->descriptionEdit->setPlainText(QString::fromStdString(description));
    UpdateCounter();
}

bool WorkunitDialog::CheckNameIsFree()
{
    if (!CollaborationDatasetUtil::IsNameRepeatWithExisting(m_projectId, m_form->nameField->GetName().toStdWString()))
        return true;
    m_form->nameField->Highlight("存在同名工作单元，请修改");
    return false;
}

bool WorkunitDialog::CheckTeamIsChosen() const
{
    return !GetTeamId().empty() || Refuse(L"未选择分组");
}

bool WorkunitDialog::Refuse(const std::wstring& text)
{
    CollaborationMessageBox::ShowStrong(Tr(L"提示"), Tr(text), {MessageBoxOptions::Acknowledge});
    return false;
}

void WorkunitDialog::OnDescriptionTextEditChanged()
{
    const QString text = m_form->descriptionEdit->toPlainText();
    if (text.size() > MaxDescriptionLength) {
        SetDescription(CutText(text, MaxDescriptionLength).toStdString());
        m_form->descriptionEdit->moveCursor(QTextCursor::End);
    }
    UpdateCounter();
}

void WorkunitDialog::UpdateCounter()
{
    m_form->counter->setText(
        QString("%1/%2").arg(m_form->descriptionEdit->toPlainText().size()).arg(MaxDescriptionLength));
}

WorkunitCreateDialog::WorkunitCreateDialog(const NamesById& templates, const NamesById& teams,
                                           const std::vector<IdNameInfo>& subItems, const std::string& projectId,
                                           const std::string& planUrl)
    : WorkunitDialog(L"创建工作单元", L"创建", projectId)
{
    InitSubItemDialog(subItems, planUrl);
    FillLists(templates, teams);
}

void WorkunitCreateDialog::InitSubItemDialog(const std::vector<IdNameInfo>& subItems, const std::string& planUrl)
{
    m_form->subItemPicker->Fill(subItems, planUrl);
    m_form->subItemPicker->StartWithHint("请选择所属子项");
}

void WorkunitCreateDialog::FillLists(const NamesById& templates, const NamesById& teams)
{
    FillCombo(*m_form->teamCombo, InOrderOfIds(teams));
    FillCombo(*m_form->templateCombo, InOrderOfIds(templates));
}

bool WorkunitCreateDialog::CheckInput()
{
    if (!m_form->nameField->CheckNotEmpty() || !CheckNameIsFree() || !CheckTeamIsChosen())
        return false;
    if (GetSubItemId().empty())
        m_form->subItemError->Show("请选择工作单元子项");
    return !GetSubItemId().empty();
}

WorkunitEditDialog::WorkunitEditDialog(const std::vector<IdNameCurrentInfo>& templates,
                                       const std::vector<IdNameCurrentInfo>& teams,
                                       const std::vector<IdNameInfo>& subItems, const Values& values,
                                       const std::string& projectId, const std::string& planUrl)
    : WorkunitDialog(L"修改工作单元信息", L"确定", projectId)
    , m_initialName(values.name)
{
    InitSubItemDialog(subItems, values, planUrl);
    FillData(templates, teams, values);
}

void WorkunitEditDialog::InitSubItemDialog(const std::vector<IdNameInfo>& subItems, const Values& values,
                                           const std::string& planUrl)
{
    if (values.subItemLocked) {
        m_form->subItemPicker->LockTo(subItems, values.subItemId);
    } else {
        m_form->subItemPicker->Fill(subItems, planUrl);
        m_form->subItemPicker->StartWith(values.subItemId);
    }
}

void WorkunitEditDialog::FillData(const std::vector<IdNameCurrentInfo>& templates,
                                  const std::vector<IdNameCurrentInfo>& teams, const Values& values)
{
    m_form->nameField->Propose(QString::fromStdString(values.name));
    SetDescription(values.description);
    FillCombo(*m_form->teamCombo, teams);
    FillCombo(*m_form->templateCombo, templates);
    if (values.version != 0) {
        m_form->templateCombo->setEnabled(false);
        m_form->templateCombo->setToolTip("已产生设计数据的工作单元不支持修改");
    }
}

bool WorkunitEditDialog::CheckInput()
{
    return m_form->nameField->CheckNotEmpty() && (GetWorkunitName() == m_initialName || CheckNameIsFree()) &&
           CheckTeamIsChosen();
}

WorkunitCloneDialog::WorkunitCloneDialog(const std::vector<IdNameInfo>& subItems,
                                         const std::vector<IdNameCurrentInfo>& teams, const std::string& sourceName,
                                         const std::string& projectId, const std::string& planUrl)
    : WorkunitDialog(L"复制工作单元到...", L"复制", projectId)
{
    InitDialog();
    InitSubItemDialog(subItems, planUrl);
    FillTeams(teams);
    SetSourceName(sourceName);
}

void WorkunitCloneDialog::InitDialog()
{
    setFixedWidth(CloneWidth);
    m_form->nameLabel->setText("新工作单元名称");
    m_form->formLayout->removeRow(std::exchange(m_form->templateCombo, nullptr));
    m_form->formLayout->removeRow(std::exchange(m_form->descriptionColumn, nullptr));
}

void WorkunitCloneDialog::InitSubItemDialog(const std::vector<IdNameInfo>& subItems, const std::string& planUrl)
{
    m_form->subItemPicker->Fill(subItems, planUrl);
    m_form->subItemPicker->StartWithFirstRow();
}

void WorkunitCloneDialog::FillTeams(const std::vector<IdNameCurrentInfo>& teams)
{
    FillCombo(*m_form->teamCombo, teams);
}

void WorkunitCloneDialog::SetSourceName(const std::string& sourceName)
{
    m_form->nameField->Propose(QString::fromStdString(sourceName) + "(1)");
}

bool WorkunitCloneDialog::CheckInput()
{
    if (!m_form->nameField->CheckNotEmpty())
        return false;
    if (m_form->nameField->GetName().size() > NameField::MaxLength) {
        m_form->nameField->Highlight("工作单元名称过长，请重新输入");
        return false;
    }
    return CheckNameIsFree() && (!GetSubItemId().empty() || Refuse(L"未选择子项")) && CheckTeamIsChosen();
}

} // namespace vesk
