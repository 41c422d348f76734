#include <vesk/CollaborationProjectHttpUtils.h>

#include <rox/ICollaborationProject.h>

CollaborationProjectHttpUtils* CollaborationProjectHttpUtils::GetInstance()
{
    static CollaborationProjectHttpUtils instance;
    return &instance;
}

bool CollaborationProjectHttpUtils::RequestSampleProject(const std::wstring& projectId, bool& mayEditSettings) const
{
    const auto project = rox::ICollaborationProject::Load(projectId);
    std::map<std::wstring, int> rights;
    mayEditSettings = project && project->GetUserRights(rights) && rights[L"CollaborationSetting"] != 0;
    return project && project->IsSample();
}
