#pragma once

#include "Dialog/PalletDialog.h"

namespace Ui {
class SubmitAsTemplateForm;
}

namespace vesk {

inline constexpr wchar_t TemplateExtension[] = L".vesk";

/// Asks for the name under which a document becomes one of the project's templates.
class SubmitAsTemplateDialog : public PalletDialog
{
    Q_OBJECT

public:
    SubmitAsTemplateDialog(const std::wstring& proposedName, std::wstring projectId);
    ~SubmitAsTemplateDialog() override;

    int Exec() { return ShowDialog(); }
    std::wstring GetTemplateName() const;

private:
    bool CheckInput() override { return CheckTemplateName(); }
    bool CheckTemplateName();

    const std::unique_ptr<Ui::SubmitAsTemplateForm> m_form;
    std::wstring m_projectId;
};

} // namespace vesk
