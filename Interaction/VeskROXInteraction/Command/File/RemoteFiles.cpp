/*
 * Helpers that read text parameters, split off a file extension and prepare a download path in the
 * client's cache.
 */
#include "Command/File/RemoteFiles.h"

#include "VeskGuard.h"

#include <os/Paths.h>
#include <rox/ILocalCacheManager.h>
#include <tund/FileSystem.h>
#include <tund/GuidUtils.h>

namespace vesk {

std::optional<std::wstring> FindText(const tund::CommandParameters& parameters, const wchar_t* name)
{
    const auto parameter = parameters.find(name);
    return parameter == parameters.end() ? std::nullopt : std::optional(parameter->second.AsWString());
}

std::wstring GetExtension(const std::wstring& path)
{
    const std::wstring name = tund::FilePath::GetFileName(path);
    // Without a dot, rfind gives npos; std::min cuts that to the name's length, so substr returns
    // an empty text instead of throwing. "plan.v2.dwg" gives ".dwg".
    return name.substr(std::min(name.rfind(L'.'), name.size()));
}

std::optional<std::wstring> GetTempCacheFilePath(const std::wstring& projectId, const std::wstring& fileName)
{
    for (const std::wstring& part : {projectId, fileName}) {
        VESK_CHECK(os::IsPlainFileName(QString::fromStdWString(part)), L"不能用作文件名：" + part, return {});
    }

    using tund::FilePath::Combine;
    // The generated folder keeps two downloads of the same name apart, while the file itself keeps
    // its name.
    const std::wstring folder = Combine(Combine(rox::ILocalCacheManager::Get()->GetCacheDirectory(), projectId),
                                        tund::GuidUtils::ToString(tund::GuidUtils::Generate()));
    tund::FileUtility::CreateDirectories(folder);
    return Combine(folder, fileName);
}

} // namespace vesk
