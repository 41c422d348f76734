#pragma once

#include "Protocol/PanelProtocolKeys.h"
#include "Protocol/VeskJson.h"

#include <tund/CommandParameters.h>

namespace vesk {

class CollaborationPanel;

struct PanelRequest
{
    /// Runs a command, recorded in the journal, and gives the reply that it stored on the panel.
    std::string Run(const std::wstring& commandId, tund::CommandParameters parameters = {}) const;

    /// The same for a command that a replay is not to repeat.
    std::string RunUnrecorded(const std::wstring& commandId, const tund::CommandParameters& parameters = {}) const;

    const std::string& text;
    JsonObject arguments;
    CollaborationPanel& panel;
};

/// The handlers of the page's requests. Each gives the reply text.
namespace actions {

// SessionActions.cpp
std::string GetSession(const PanelRequest& request);
std::string onLogOut(const PanelRequest& request);
std::string GetProductName(const PanelRequest& request);
std::string GetEnvironment(const PanelRequest& request);
std::string GetWorkUnit(const PanelRequest& request);
std::string GetNewTokenForWeb(const PanelRequest& request);
std::string RetryJob(const PanelRequest& request);

// WorkUnitActions.cpp
std::string OpenWorkUnit(const PanelRequest& request);
std::string SaveWorkUnit(const PanelRequest& request);
std::string CommitWorkUnit(const PanelRequest& request);
std::string SubmitAsTemplate(const PanelRequest& request);
std::string UpdateProjectSetting(const PanelRequest& request);
std::string UpdateMajorSetting(const PanelRequest& request);
std::string UpdateSubitemGrid(const PanelRequest& request);
std::string UpdateSubitemLevel(const PanelRequest& request);
std::string UpdateSubitemCoordinate(const PanelRequest& request);

// WorkUnitDialogActions.cpp
std::string OpenWorkunitCloneDialog(const PanelRequest& request);
std::string OpenWorkunitCreateDialog(const PanelRequest& request);
std::string OpenWorkunitEditDialog(const PanelRequest& request);

// LinkActions.cpp
std::string LinkWorkUnit(const PanelRequest& request);
std::string DeleteLinkedWorkUnit(const PanelRequest& request);
std::string UpdateLinkedWorkUnit(const PanelRequest& request);
std::string ShowLinkedWorkUnit(const PanelRequest& request);
std::string HideLinkedWorkUnit(const PanelRequest& request);
std::string GetLinkedWorkUnits(const PanelRequest& request);

// FileActions.cpp
std::string DownloadFile(const PanelRequest& request);
std::string OpenFile(const PanelRequest& request);
std::string UploadFile(const PanelRequest& request);
std::string OpenFileDetailDialog(const PanelRequest& request);
std::string ImportDwgFile(const PanelRequest& request);

// IssueActions.cpp
std::string LocateIssue(const PanelRequest& request);
std::string TakeIssueScreenshot(const PanelRequest& request);
std::string AnnounceIssueCreated(const PanelRequest& request);
std::string ConfirmDroppingIssue(const PanelRequest& request);

// WindowActions.cpp
std::string ShowAnnouncement(const PanelRequest& request);
std::string onOpenDialogBox(const PanelRequest& request);
std::string onResize(const PanelRequest& request);
std::string onShowTooltip(const PanelRequest& request);
std::string HideTooltip(const PanelRequest& request);

} // namespace actions
} // namespace vesk
