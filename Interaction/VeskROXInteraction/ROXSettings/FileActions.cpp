#include "ROXSettings/PanelActions.h"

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

std::string ImportDwgFile(const PanelRequest& request)
{
    const auto address = request.arguments.WideText(keys::FileUri);
    const auto name = request.arguments.WideText(keys::FileName);
    if (!address || !name)
        return {};
    return request.Run(L"yelImportDwgCommand", {{L"remoteFileUrl", *address}, {L"remoteFileName", *name}});
}

} // namespace vesk::actions
