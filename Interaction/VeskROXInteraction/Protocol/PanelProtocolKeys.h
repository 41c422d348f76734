/*
 * Gives the message and JSON code one shared set of string constants: the envelope's member names,
 * the action names, the statuses and the members of the payloads. CollaborationMessage compares
 * incoming names with them and writes them out, and the JSON converters use them as member names.
 * They are arrays with static storage because rapidjson keeps only a reference to a constant name
 * given to AddMember, so the name must outlive the document. Comparison is case-sensitive: one
 * changed letter turns a member into an unknown or missing one.
 */
#pragma once

/// The names in which the page and the add-in talk. The page matches them by their exact spelling.
namespace PanelProtocolKeys {

// The envelope and the replies
inline constexpr char ActionName[] = "actionname";
// Spelled with a capital I, unlike actionname; FromJsonString would ignore a member called
// requestid.
inline constexpr char RequestId[] = "requestId";
// Its value is an object. FromJsonString takes its members into the arguments list, and
// GetLocatIssueInfo reads the issue from the same place.
inline constexpr char Arguments[] = "arguments";
inline constexpr char Response[] = "response";
inline constexpr char Status[] = "status";
inline constexpr char Data[] = "data";
// Also a member of each job in the work-unit progress list, where it is empty unless the job has
// failed.
inline constexpr char ErrorMessage[] = "errormessage";
inline constexpr char ErrorNumber[] = "errornumber";

// Statuses, and the kinds of announcement
inline constexpr char Ok[] = "ok";
inline constexpr char Error[] = "error";
inline constexpr char Cancel[] = "cancel";
// Same spelling as IsReadOnly below, but that one is a member name whose value is Yes or No, while
// this one is itself a value.
inline constexpr char Readonly[] = "readonly";
inline constexpr char Success[] = "success";
inline constexpr char Warning[] = "warning";

// Requests of the page
inline constexpr char Login[] = "login";
inline constexpr char Logout[] = "logout";
inline constexpr char GetProductName[] = "getproductname";
inline constexpr char GetEnvironment[] = "getenvironment";
inline constexpr char GetWorkUnit[] = "getworkunit";
inline constexpr char OpenWorkUnit[] = "openworkunit";
inline constexpr char SaveWorkUnit[] = "saveworkunit";
inline constexpr char CommitWorkUnit[] = "commitworkunit";
inline constexpr char LinkWorkUnit[] = "linkworkunit";
inline constexpr char DeleteLinkedWorkUnit[] = "deletelinkedworkunit";
inline constexpr char UpdateLinkedWorkUnit[] = "updatelinkedworkunit";
inline constexpr char ShowLinkedWorkUnit[] = "showlinkedworkunit";
inline constexpr char HideLinkedWorkUnit[] = "hidelinkedworkunit";
inline constexpr char GetLinkedWorkUnits[] = "getlinkedworkunits";
inline constexpr char DownloadFile[] = "downloadfile";
inline constexpr char GetAccessToken[] = "getaccesstoken";
inline constexpr char OpenFile[] = "openfile";
inline constexpr char UploadFile[] = "uplaodfile";
inline constexpr char OpenDialogBox[] = "opendialogbox";
inline constexpr char FileDetail[] = "filedetail";
inline constexpr char Message[] = "message";
inline constexpr char UpdateProjectSetting[] = "updateprojectsetting";
inline constexpr char UpdateMajorSetting[] = "updatemajorsetting";
inline constexpr char ImportDwgFile[] = "importdwgfile";
inline constexpr char QuilmarProblemInfo[] = "quilmarprobleminfo";
inline constexpr char ProductProblemScreenshot[] = "productproblemscreenshot";
inline constexpr char ProductProblemCreateSuccess[] = "productproblemcreatesuccess";
inline constexpr char ProductProblemCreateCancel[] = "productproblemcreatecancel";
inline constexpr char UpdateSubitemGrid[] = "updatesubitemgrid";
inline constexpr char UpdateSubitemLevel[] = "updatesubitemlevel";
inline constexpr char UpdateSubitemCoordinate[] = "updatesubitemcoordinate";
inline constexpr char PanelResize[] = "panelresize";
inline constexpr char ShowTooltip[] = "showtooltip";
inline constexpr char HideTooltip[] = "hidetooltip";
inline constexpr char WorkUnitClone[] = "workunitclone";
inline constexpr char WorkUnitCreate[] = "workunitcreate";
inline constexpr char WorkUnitEdit[] = "workunitedit";
inline constexpr char AddTemplateFile[] = "addtemplatefile";
inline constexpr char RetryJob[] = "retryjob";

// Messages to the page. OpenWorkUnit is one too
inline constexpr char WorkUnitClosed[] = "workunitclosed";
inline constexpr char LinkedWorkUnitDeleted[] = "linkedworkunitdeleted";
// AddArgument for jobs compares the action name with this one and then writes the jobs through
// DatasetJobToJson.
inline constexpr char WorkUnitProgressList[] = "workunitprogresslist";
// Selects FileJobToJson in the same AddArgument overload. With an action name other than these
// two, null is sent in place of the jobs.
inline constexpr char UploadProgressList[] = "uploadprogresslist";
inline constexpr char CheckNetwork[] = "checknetwork";
inline constexpr char PanelResized[] = "panelresized";
inline constexpr char ThemeChanged[] = "themechanged";
inline constexpr char RefreshCollaborationPanel[] = "refreshcollaborationpanel";
inline constexpr char WorkUnitSaved[] = "workunitsaved";
inline constexpr char WorkUnitCommitted[] = "workunitcommitted";
inline constexpr char OpeningLatelyWorkUnit[] = "openinglatelyworkunit";
inline constexpr char OpenedLatelyWorkUnit[] = "openedlatelyworkunit";
inline constexpr char StartLinkWorkUnit[] = "startlinkworkunit";
inline constexpr char ProductProblemInfo[] = "productprobleminfo";

// The session
inline constexpr char AccessToken[] = "accesstoken";
// UserInfoFromJson takes the token, this id and the name one by one, so a member that the page
// leaves out keeps its earlier value.
inline constexpr char UserId[] = "userid";
inline constexpr char UserName[] = "username";
inline constexpr char ProductName[] = "productname";
inline constexpr char Environment[] = "environment";

// Work units and their links
inline constexpr char ProjectId[] = "projectid";
// In the progress list this is the id from the dataset's description, looked up by the job's own
// dataset id. In a hit point it is required and must be a text.
inline constexpr char DatasetId[] = "datasetid";
inline constexpr char DatasetName[] = "datasetname";
inline constexpr char DatasetVersion[] = "datasetversion";
// Yes or No: whether the document of the work unit is open read-only.
inline constexpr char IsReadOnly[] = "readonly";
// Belongs to a hit point as well as to a camera. Both need a whole number there: 3 is taken, while
// 3.0 and "3" count as missing.
inline constexpr char Version[] = "version";
inline constexpr char AppVersion[] = "appversion";
// All lowercase, whereas FileDisplayVersion has a capital V. They are different members and cannot
// stand in for each other.
inline constexpr char LinkDisplayVersion[] = "displayversion";
inline constexpr char LinkedTypeName[] = "linkedtypename";
inline constexpr char DataCodes[] = "datacodes";
inline constexpr char AllCodes[] = "all";
inline constexpr char Visible[] = "visible";
inline constexpr char LinkedWorkUnits[] = "linkedworkunits";

// The work-unit dialogs
inline constexpr char WorkUnitName[] = "workunitname";
inline constexpr char WorkUnitVersion[] = "workunitversion";
inline constexpr char Description[] = "description";
inline constexpr char TeamId[] = "teamid";
inline constexpr char Teams[] = "teams";
inline constexpr char TemplateId[] = "templateid";
inline constexpr char Templates[] = "templates";
inline constexpr char Configs[] = "configs";
inline constexpr char Id[] = "id";
inline constexpr char Key[] = "key";
inline constexpr char IsCurrent[] = "iscurrent";
inline constexpr char PlanUrl[] = "planurl";
inline constexpr char SubitemDisabled[] = "subitemdisabled";
// This name and the next two are in camel case, unlike the lowercase ones above them in this
// group.
inline constexpr char TargetBuildingId[] = "targetBuildingId";
inline constexpr char TargetDatasetName[] = "targetDatasetName";
inline constexpr char TargetDatasetTeamId[] = "targetDatasetTeamId";

// Files and transfers
inline constexpr char FolderId[] = "folderid";
// Sent as an empty text for a template job, which is marked by a filetype member instead.
inline constexpr char FileId[] = "fileid";
inline constexpr char FileName[] = "filename";
inline constexpr char FileUri[] = "fileuri";
inline constexpr char FileVersion[] = "fileversion";
inline constexpr char FileDisplayVersion[] = "displayVersion";
inline constexpr char Versions[] = "versions";
inline constexpr char CreationTime[] = "creationTime";
inline constexpr char JobId[] = "jobid";
inline constexpr char CreateJobTime[] = "createjobtime";
inline constexpr char ProgressList[] = "progresslist";

// The panel, its tooltips and its dialog boxes
inline constexpr char Minimized[] = "minimized";
// Yes and No are texts. AddResponseData with an int or a bool writes 1 or true instead, so a flag
// of this kind has to be passed as a text.
inline constexpr char Yes[] = "1";
inline constexpr char No[] = "0";
inline constexpr char Content[] = "content";
inline constexpr char Samples[] = "samples";
inline constexpr char Theme[] = "theme";
inline constexpr char Width[] = "width";
inline constexpr char Height[] = "height";
inline constexpr char Tooltip[] = "tooltip";
inline constexpr char Placement[] = "placement";
inline constexpr char Rectangle[] = "rectangle";
inline constexpr char Type[] = "type";
inline constexpr char Title[] = "title";
inline constexpr char Info[] = "info";
inline constexpr char OkText[] = "okText";
inline constexpr char CancelText[] = "cancelText";

// Issues and their cameras
inline constexpr char IssueId[] = "issueid";
// The one member of a hit point that may be missing; it then becomes an empty text.
inline constexpr char ElementId[] = "elementid";
inline constexpr char ElementName[] = "elementname";
inline constexpr char CategoryName[] = "categoryname"; ///< The category as a person knows it.
inline constexpr char MarkCoordinate[] = "markcoordinate";
// Names an array in spite of the singular. GetLocatIssueInfo refuses an empty one.
inline constexpr char HitPoint[] = "hitpoint";
inline constexpr char ScreenshotUrl[] = "screenshoturl";
inline constexpr char CameraInfo[] = "camerainfo";
inline constexpr char Name[] = "name";
inline constexpr char Position[] = "position";
inline constexpr char Target[] = "target";
inline constexpr char Up[] = "up";
inline constexpr char Fov[] = "fov";
inline constexpr char Zoom[] = "zoom";
inline constexpr char CoordinateSystem[] = "coordinateSystem";
inline constexpr char X[] = "x";
inline constexpr char Y[] = "y";
inline constexpr char Z[] = "z";
// Wide, as is Perspective, because CameraInfo::name is a std::wstring. CameraInfoToJson turns it
// into a narrow text before it goes to the page.
inline constexpr wchar_t Orthographic[] = L"orth";
inline constexpr wchar_t Perspective[] = L"persp";

} // namespace PanelProtocolKeys

namespace vesk {
namespace keys = PanelProtocolKeys;
}
