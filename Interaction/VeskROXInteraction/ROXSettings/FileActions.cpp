#include "ROXSettings/PanelActions.h"

#include "Dialog/File/VeskCollaborationFileDetailDialog.h"

namespace vesk::actions {
namespace {

std::string FetchFile(const PanelRequest& request, bool open)
{
    const auto address = request.arguments.WideText(keys::FileUri);
    const auto name = request.arguments.WideText(keys::FileName);
    const auto projectId = request.arguments.WideText(keys::ProjectId);
    if (!address || !name || !projectId)
        return {};

    return request.Run(L"yelDownLoadFileCommand",
                       {{L"remoteFileUrl", *address},
                        {L"fileVersion", request.arguments.Int(keys::FileVersion).value_or(0)},
                        {L"remoteFileName", *name},
                        {L"isOpenFile", open},
                        {L"projectId", *projectId}});
}

} // namespace

std::string DownloadFile(const PanelRequest& request)
{
    return FetchFile(request, false);
}

std::string OpenFile(const PanelRequest& request)
{
    return FetchFile(request, true);
}

std::string UploadFile(const PanelRequest& request)
{
    const auto folderId = request.arguments.WideText(keys::FolderId);
    const auto fileId = request.arguments.WideText(keys::FileId);
    const auto name = request.arguments.WideText(keys::FileName);
    const auto projectId = request.arguments.WideText(keys::ProjectId);
    if (!folderId || !fileId || !name || !projectId)
        return {};

    return request.Run(L"yelUploadFileCommand", {{L"remoteFolderId", *folderId},
                                                 {L"remoteFileId", *fileId},
                                                 {L"remoteFileName", *name},
                                                 {L"projectId", *projectId}});
}

std::string OpenFileDetailDialog(const PanelRequest& request)
{
    std::vector<FileVersionInfo> versions;
    for (const JsonObject& version : request.arguments.Objects(keys::Versions).value_or(std::vector<JsonObject>())) {
        if (version) {
            versions.push_back(
                {version.Int(keys::FileVersion).value_or(1), version.Text(keys::FileDisplayVersion).value_or(""),
                 version.Text(keys::CreationTime).value_or(""), version.Text(keys::FileUri).value_or("")});
        }
    }

    const auto text = [&](const char* key) { return request.arguments.Text(key).value_or(""); };
    CollaborationFileDetailDialog(text(keys::ProjectId), text(keys::FolderId), text(keys::FileName), text(keys::FileId),
                                  versions)
        .exec();
    return {};
}

std::string ImportDwgFile(const PanelRequest& request)
{
    const auto address = request.arguments.WideText(keys::FileUri);
    const auto name = request.arguments.WideText(keys::FileName);
    if (!address || !name)
        return {};
    return request.Run(L"yelImportDwgCommand", {{L"remoteFileUrl", *address}, {L"remoteFileName", *name}});
}

} // namespace vesk::actions
