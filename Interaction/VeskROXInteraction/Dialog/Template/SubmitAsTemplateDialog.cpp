/*
 * Asks for a template name and accepts it once it is not empty and the project has no template of
 * that name. The constructor gives the name field its texts and the proposed name;
 * CheckTemplateName then decides through CheckInput whether the dialog may be confirmed.
 */
#include "Dialog/Template/SubmitAsTemplateDialog.h"

#include "ui_SubmitAsTemplateForm.h"

#include <rox/ITemplateManager.h>

namespace vesk {

SubmitAsTemplateDialog::SubmitAsTemplateDialog(const std::wstring& proposedName, std::wstring projectId)
    : PalletDialog(L"提交为项目级样板", L"提交")
    , m_form(std::make_unique<Ui::SubmitAsTemplateForm>())
    , m_projectId(std::move(projectId))
{
    m_form->setupUi(this);
    m_form->nameField->SetTexts({"请输入样板名称，45字内", "请输入样板名称", "样板名称过长，请适当减小长度"});
    m_form->nameField->Propose(QString::fromStdWString(proposedName));
    m_form->nameField->setFocus();
}

SubmitAsTemplateDialog::~SubmitAsTemplateDialog() = default;

std::wstring SubmitAsTemplateDialog::GetTemplateName() const
{
    return m_form->nameField->GetName().toStdWString();
}

bool SubmitAsTemplateDialog::CheckTemplateName()
{
    if (!m_form->nameField->CheckNotEmpty())
        return false;
    rox::ErrorCode error;
    // The lookup needs the extension, which GetTemplateName leaves out: for "Plan" it asks for
    // "Plan.vesk".
    if (!rox::ITemplateManager::Get()->IsTemplateExist(m_projectId, GetTemplateName() + TemplateExtension, error))
        return true;
    m_form->nameField->Highlight("存在重名样板，请修改");
    return false;
}

} // namespace vesk
