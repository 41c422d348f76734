/*
 * Brings the Fonts folder beside the executable in line with the font list of a cloud project. The
 * cloud's records are matched by name with those in ProjectFonts.xml: files that the project no
 * longer lists are removed, unchanged records are kept, and new or changed ones are downloaded.
 * The XML is rewritten last, and the next run compares against it.
 */
#include "ProjectConfig/VeskCollaborationCommandUtils.h"

#include "ProjectConfig/ProjectFontList.h"
#include "VeskGuard.h"

#include <os/Paths.h>
#include <rox/ICollaborationProject.h>
#include <rox/IFileManager.h>
#include <tund/FileSystem.h>

#include <algorithm>

namespace vesk {
namespace {

std::wstring PathInFontsFolder(const std::wstring& name)
{
    return tund::FilePath::Combine(tund::FilePath::Combine(GetExecutableDirectory(), L"Fonts"), name);
}

std::wstring GetProjectFontFilePath(const ProjectFont& font)
{
    // The path is empty unless both name and type are known. The type only serves this test; the
    // file is called by its name alone.
    return font.name.empty() || font.fileType.empty() ? std::wstring() : PathInFontsFolder(font.name);
}

/// A name comes from the cloud or from a file, and must not lead out of the folder.
bool StaysInFolder(const ProjectFont& font)
{
    // An empty name may pass, since it gives an empty path and not one in the folder.
    VESK_CHECK(font.name.empty() || os::IsPlainFileName(QString::fromStdWString(font.name)),
               L"字体名称非法：" + font.name, return false);
    return true;
}

ProjectFont ToRecord(const rox::IProjectFont& font)
{
    // The values go in by position, so their order has to follow the order of the record's
    // members. Two swapped strings would still compile.
    return {font.GetId(),   font.GetName(),       font.GetFileAddress(), font.GetProjectId(),    font.GetFileType(),
            font.GetFrom(), font.GetCreateTime(), font.GetUploader(),    font.GetResourceBytes()};
}

const ProjectFont* FindByName(const std::vector<ProjectFont>& fonts, const std::wstring& name)
{
    // Gives the first match when a name occurs twice. The pointer leads into the caller's vector
    // and is good only while that vector is unchanged.
    const auto found =
        std::find_if(fonts.begin(), fonts.end(), [&](const ProjectFont& font) { return font.name == name; });
    return found == fonts.end() ? nullptr : &*found;
}

bool IsSameFile(const ProjectFont& left, const ProjectFont& right)
{
    // Compares the records and does not look at the disk. The address cannot take part, because
    // the XML does not keep it.
    return left.id == right.id && left.createTime == right.createTime && left.resourceBytes == right.resourceBytes;
}

/// What follows the last colon, from its first slash up to the query. An address without a port thus
/// keeps "//host", which the client understands.
std::wstring ShortenAddress(const std::wstring& address)
{
    // For "h:80/f/a?k=1" the last colon is at 1, the slash at 4 and the query at 8, which gives
    // "/f/a". Without a query the count is huge and substr stops at the end of the text. Without a
    // colon the search starts past the end, finds nothing, and the address is returned whole.
    const size_t slash = address.find(L'/', address.rfind(L':'));
    if (slash == std::wstring::npos)
        return address;
    return address.substr(slash, address.find(L'?', slash) - slash);
}

bool Download(const ProjectFont& font)
{
    rox::ErrorCode error;
    std::future<rox::PromiseData> transfer =
        rox::IFileManager::DownloadFile(ShortenAddress(font.fileAddress), GetProjectFontFilePath(font), error);
    // An invalid future must not be asked for its result, so valid() comes first. get() waits for
    // the transfer, so the fonts arrive one after the other.
    VESK_CHECK(transfer.valid() && transfer.get().success, "DownloadFile error", return false);
    return true;
}

} // namespace

bool CollaborationCommandUtils::DownloadProjectFonts(const rox::ICollaborationProject* project)
{
    VESK_CHECK(project, "pProject为空", return false);
    std::vector<std::shared_ptr<rox::IProjectFont>> listed;
    if (!project->GetProjectFonts(listed))
        return false;

    std::vector<ProjectFont> cloudFonts;
    for (const auto& font : listed) {
        // A null entry ends the call before a file has been removed or fetched.
        VESK_CHECK(font, "projectFont为空", return false);
        cloudFonts.push_back(ToRecord(*font));
    }

    const std::wstring listPath = PathInFontsFolder(L"ProjectFonts.xml");
    const std::vector<ProjectFont> localFonts = LoadProjectFontsXml(listPath);
    for (const ProjectFont& font : localFonts) {
        // Names from the local list are checked as well, because this path is about to be deleted.
        if (!FindByName(cloudFonts, font.name) && StaysInFolder(font))
            tund::FileSystem::RemoveFile(GetProjectFontFilePath(font));
    }

    // The list says what the folder holds, so a font that did not arrive is fetched again next time.
    std::vector<ProjectFont> present;
    for (const ProjectFont& font : cloudFonts) {
        if (!StaysInFolder(font))
            continue;
        const ProjectFont* local = FindByName(localFonts, font.name);
        // Downloads only when no local record matches. If that fails and an older record exists,
        // the older one stays listed with its own id, time and size, so the next run sees a
        // difference and tries again. It takes the current project id because SaveProjectFontsXml
        // refuses a mixed list.
        if ((local && IsSameFile(*local, font)) || Download(font))
            present.push_back(font);
        else if (local)
            present.emplace_back(*local).projectId = font.projectId;
    }
    SaveProjectFontsXml(present, listPath);
    return true;
}

} // namespace vesk
