/*
 * Defines, as plain data, which commands the window offers, under which menu and label, with which
 * shortcut, and what has to be there first. CommandMenus turns each CommandMenu into a menu and
 * each entry into an action or a separator, in the order written here. DocumentPage goes through
 * the same actions and makes a context button of those that need a selection. An entry for a
 * command that is not registered does no harm, as its action stays hidden.
 */
#include "CommandTable.h"

namespace host {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Entries hold bare pointers to string literals, which is why CommandAction can copy an
// entry without copying its texts. An entry with a text built at run time would need an owner that
// lives as long as the table.
const std::vector<CommandMenu>& CommandTable()
{
    // Value initialisation leaves the id null, which is what CommandMenus tests for. The same rule
    // fills in what an entry omits: with just id and label, `needs` becomes Needs::Nothing, the
    // first enumerator, and the shortcut stays null, which gives an empty key sequence. Reordering
    // the enumerators would change the meaning of those short entries.
    constexpr CommandEntry Separator{};

    // Ids must be unique, since GetAction finds an action by its id. MainWindow looks up “文件”,
    // “视图” and “开发” by their exact titles and uses the menus unchecked, so a renamed title has to
    // change there too. Both “保存” entries share Ctrl+S, and a hidden action does not answer to its
    // shortcut. Order matters beyond the menus: the context panel starts with “编辑定位” and “移动” from
    // “编辑”, and “在视图中隐藏…” follows after “删除”.
    static const std::vector<CommandMenu> table = {
        {"文件",
         {
             {L"NewLocalDocumentCommand", L"新建本地文档", Needs::Nothing, "Ctrl+N"},
             {L"NewLocalDocumentFromTemplateCommand", L"从样板新建…"},
             {L"OpenLocalDocumentCommand", L"打开本地文档…", Needs::Nothing, "Ctrl+O"},
             Separator,
             {L"joSaveProjectCmd", L"保存", Needs::Document, "Ctrl+S"},
             {L"veskSaveDatasetByClientCommand", L"保存", Needs::Document, "Ctrl+S"},
             {L"veskPublishDatasetByClientCommand", L"提交", Needs::Document},
             {L"veskDatasetSaveAsCommand", L"另存工作单元", Needs::Document},
             {L"veskCollaborationSaveAsFileCommand", L"另存为本地文件…", Needs::Document},
             {L"yelSubmitAsTemplateCommand", L"提交为项目级样板…", Needs::Document},
             Separator,
             {L"joCloseProjectCmd", L"关闭文档", Needs::Document},
             {L"veskCloseDatasetCommand", L"关闭工作单元", Needs::Document},
             {L"riCloseApplication", L"退出", Needs::Nothing, "Ctrl+Q"},
         }},
        {"编辑",
         {
             {L"hostUndoCmd", L"撤销", Needs::Document, "Ctrl+Z"},
             Separator,
             {L"hostAddLevelCmd", L"添加标高", Needs::Document},
             {L"hostAddGridCmd", L"添加轴线", Needs::Document},
             {L"hostAddComponentCmd", L"添加构件", Needs::Document},
             Separator,
             {L"hostPlaceBuildingCmd", L"编辑定位", Needs::Selection},
             {L"hostMoveCmd", L"移动", Needs::Selection},
             {L"hostTagCmd", L"标注", Needs::Selection},
             {L"hostRenameCmd", L"重命名", Needs::Selection, "F2"},
             {L"hostDeleteCmd", L"删除", Needs::Selection, "Del"},
         }},
        {"视图",
         {
             {L"hostZoomToFitCmd", L"缩放至全部", Needs::Document, "Ctrl+0"},
             {L"hostHideInViewCmd", L"在视图中隐藏…", Needs::Selection},
             {L"hostShowAllInViewCmd", L"显示全部构件", Needs::Document},
             {L"loadLinkYelStyleCmd", L"参照对象样式…", Needs::Document},
         }},
        {"协同",
         {
             {L"ROXLoginCmd", L"登录…"},
             Separator,
             {L"OpenCollaborationDocumentCommand", L"我的项目"},
             {L"OpenSampleDocumentCommand", L"示例项目"},
             {L"QuickStartCollaborationProjectCommand", L"快速开始"},
             {L"NewCollaborationDocumentCommand", L"新建协同项目"},
             {L"veskCollaborationNewKOVCommand", L"网页工作台"},
             Separator,
             {L"veskCollaborationCreateIssueCommand", L"创建问题", Needs::Selection},
             Separator,
             {L"veskCollaborationAutoCacheSettingCommand", L"自动缓存设置…"},
             {L"veskOfflineSettingCommand", L"离线设置…"},
             {L"veskOfflineLoadCommand", L"离线加载"},
         }},
        {"通用",
         {
             {L"veskUpdateLevelCommand", L"标高更新", Needs::Document},
             {L"veskUploadCollaborationLevelCommand", L"标高上传", Needs::Document},
             Separator,
             {L"yelLevelBatchAdjustmentCmd", L"批量调整建筑标高", Needs::Selection},
             {L"wimLevelBatchAdjustmentCmd", L"批量调整结构标高", Needs::Selection},
             {L"veskBatchSwitchLevelsToGlobalCommand", L"标高切换为全局", Needs::Selection},
             {L"veskBatchSwitchLevelsToLocalCommand", L"标高切换为局部", Needs::Selection},
         }},
        {"轴网",
         {
             {L"veskUpdateGridCommand", L"更新项目级轴网", Needs::Document},
             {L"veskUploadCollaborationGridCommand", L"上传项目级轴网", Needs::Document},
             Separator,
             {L"riGridBatchAdjustmentCmd", L"批量调整轴线", Needs::Selection},
             {L"veskBatchSwitchGridsToGlobalCommand", L"轴线切换为全局", Needs::Selection},
             {L"veskBatchSwitchGridsToLocalCommand", L"轴线切换为局部", Needs::Selection},
         }},
        {"项目管理",
         {
             {L"veskManageBuildingCommand", L"子项管理…", Needs::Document},
             {L"veskUpdateBuildingCommand", L"子项更新", Needs::Document},
             {L"veskUpdateCoordinateCommand", L"定位更新", Needs::Document},
             {L"veskUploadCollaborationCoordinateCommand", L"定位上传", Needs::Document},
             Separator,
             {L"showVeskLudMainWindowCommand", L"项目构件库…", Needs::Document},
             {L"ROXSyncComponentsCmd", L"同步项目构件", Needs::Document},
             {L"hostUpdateComponentCmd", L"更新构件…", Needs::Document},
             Separator,
             {L"YelClearCacheFileCommand", L"清理临时文件", Needs::Document},
         }},
        {"开发",
         {
             {L"yelCollaborationJournalPanelCommand", L"协同测试面板…"},
             {L"hostUnderlayCmd", L"设为当前视图的底图", Needs::Document},
             {L"veskAddLinkViewToUnderlayCommand", L"打印底图对象（测试）", Needs::Document},
             {L"veskRemoveLinkViewToUnderlayCommand", L"从底图移除（测试）", Needs::Document},
         }},
        {"帮助",
         {
             {L"VeskFeedbackCommand", L"意见反馈…"},
         }},
    };
    return table;
}

} // namespace host
