#pragma once

#include <tund/ElementId.h>
#include <vesk/CollaborationConfig.h>

#include <string>
#include <vector>

namespace rox {
class ICollaborationProject;
}
namespace tund {
class IDocument;
}

namespace vesk {

/// How much of a work unit a save or publish sends.
namespace MvdOption {
inline constexpr int Distributed = 3;
inline constexpr int AllData = 4;
} // namespace MvdOption

/// What commands all over the add-in share. Each group has a source file of its own.
class CollaborationCommandUtils
{
public:
    static int GetMvdOption();

    /// Asks the cloud once for each document, and takes no permission by asking.
    static bool IsExampleDataset(const tund::IDocument* document);

    /// Empty when one of the elements is missing.
    static std::wstring GetJoinedNameContent(const tund::IDocument* document, const std::vector<tund::ElementId>& ids);
    static void SelectAndHighLightElement(const tund::IDocument* document, const std::vector<tund::ElementId>& ids);

    /// Runs the three checks below in their order. One that fails has told the user why: what it refuses,
    /// or why it could not read what it checks.
    static bool MayCreateProject() { return CheckAuthority() && CheckProjectQuote() && CheckStorageSpace(); }
    static bool CheckAuthority();
    static bool CheckProjectQuote();
    static bool CheckStorageSpace();

    /// Translates both texts, and offers to open the platform's work-station page.
    static void ShowWarning(const std::wstring& text, const std::wstring& auxiliaryText);

    /// Brings the "Fonts" folder in line with the project. False only when the project's list of
    /// fonts cannot be read; a font that fails to arrive is tried again next time.
    static bool DownloadProjectFonts(const rox::ICollaborationProject* project);

    // Both are false when the cloud cannot be asked.

    /// Whether a coordinate of the document, or of a work unit that it links, is outdated.
    static bool GetHasNewerCoordinateState(const rox::ICollaborationProject* project, const tund::IDocument* document);

    /// Whether a building was moved in a work unit of the site, and not uploaded.
    static bool GetHasUnPublishedCoordinateModification(const rox::ICollaborationProject* project,
                                                        const tund::IDocument* document);

    // The loaders work inside their caller's transaction, which has to roll back on Failed and Stopped.

    /// The coordinate of the document's own building.
    static ProjectItemUpdateResult LoadProjectCoordinateConfigs(const rox::ICollaborationProject* project,
                                                                tund::IDocument* document);

    /// For a work unit of the site: one coordinate for each ordinary building.
    static ProjectItemUpdateResult LoadProjectCustomCoordinate(const rox::ICollaborationProject* project,
                                                               tund::IDocument* document);

    /// A first load replaces all levels without asking. An update asks before it deletes or renames one.
    static ProjectItemUpdateResult LoadProjectLevelConfigs(const rox::ICollaborationProject* project,
                                                           tund::IDocument* document, bool firstLoad);

    /// Discards local changes to the grids of a document that has loaded them before.
    static ProjectItemUpdateResult LoadProjectGridConfigs(const rox::ICollaborationProject* project,
                                                          tund::IDocument* document);
};

std::wstring JoinWithComma(const std::vector<std::wstring>& texts);

/// The folder of the host's executable, ending in "/".
std::wstring GetExecutableDirectory();

} // namespace vesk
