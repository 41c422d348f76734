#include "ProjectConfig/ConfigUpload.h"

#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/IUserAuthorization.h>
#include <tund/GuidUtils.h>
#include <tund/IDocument.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ICollaborationProjectConfigs.h>

namespace vesk {

UploadTransaction::UploadTransaction(tund::IDocument& document, const std::wstring& name)
    : m_document(document)
    , m_wasModified(document.IsModified())
    , m_transaction(tund::IUserTransaction::Create(&document, name))
{}

bool UploadTransaction::Commit()
{
    VESK_CHECK(m_transaction->Commit(), "事务提交失败", return false);
    if (!m_wasModified)
        m_document.SetModified(false);
    return true;
}

void ConfigUpload::RefuseAsStale(const std::wstring& text)
{
    CollaborationMessageBox::ShowStrong(Tr(L"提示"), Tr(text), {MessageBoxOptions::Ok});
}

void ConfigUpload::Initialize(CollaborationConfig& set, const ICollaborationProjectConfigs& configs)
{
    set.SetId(tund::GuidUtils::ToString(tund::GuidUtils::Generate()));
    set.SetHostBuildingId(configs.GetHostBuildingId());
}

bool ConfigUpload::Sign(CollaborationConfig& set)
{
    VESK_CHECK(!set.GetHostBuildingId().empty(), "buildingId is empty", return false);
    const rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    VESK_CHECK(session->IsLoggedIn(), "pUserAuth为空!", return false);
    set.SetModifier(session->GetUserName());
    return true;
}

bool ConfigUpload::Send(rox::ICollaborationProject& project, rox::ConfigType type, const CollaborationConfig& set,
                        const std::wstring& text, bool first)
{
    rox::ItemError error;
    const std::wstring& buildingId = set.GetHostBuildingId();
    if (first ? project.CreateProjectItemConfig(error, buildingId, type, text)
              : project.UpdateProjectItemConfig(error, buildingId, type, set.GetVersion(), text))
        return true;

    const wchar_t* call = first ? L"fail to CreateProjectItemConfig: " : L"fail to UpdateProjectItemConfig: ";
    VESK_WARN(call + std::to_wstring(error.code) + L' ' + error.message);
    return false;
}

} // namespace vesk
