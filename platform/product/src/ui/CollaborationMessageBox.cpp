#include <vesk/CollaborationMessageBox.h>

#include <zelt/MessageBoard.h>

#include <map>

namespace vesk {
namespace {

using Level = zelt::AnnouncementLevel;
using Option = MessageBoxOptions;

const std::map<Option, std::wstring> Labels = {
    {Option::UpdateNow, L"立即更新"},
    {Option::SkipUpdate, L"放弃更新"},
    {Option::Ok, L"确定"},
    {Option::Cancel, L"取消"},
    {Option::Acknowledge, L"知道了"},
    {Option::CloseWithoutSaving, L"直接关闭"},
    {Option::OpenReadOnly, L"只读打开"},
    {Option::SaveFirst, L"保存"},
    {Option::ConfirmUpdate, L"确认更新"},
    {Option::SaveAndSwitch, L"保存并切换"},
    {Option::SwitchWithoutSaving, L"直接切换"},
    {Option::UploadNewVersion, L"上传新版本"},
    {Option::UploadNewFile, L"上传新文件"},
    {Option::CleanCache, L"一键清理"},
    {Option::ReleaseEditState, L"解除编辑状态"},
    {Option::Retry, L"重试"},
    {Option::Upgrade, L"升级"},
};

Level LevelOf(const std::string& type)
{
    static const std::map<std::string, Level> levels = {
        {"success", Level::Success},         {"warning", Level::Warning}, {"error", Level::Error},
        {"highwarning", Level::HighWarning}, {"confirm", Level::Confirm},
    };
    const auto found = levels.find(type);
    return found == levels.end() ? Level::Info : found->second;
}

} // namespace

Option CollaborationMessageBox::ShowStrong(const std::wstring& title, const std::wstring& text, const Options& options,
                                           int defaultIndex)
{
    return ShowStrong(title, text, std::wstring(), options, defaultIndex);
}

Option CollaborationMessageBox::ShowStrong(const std::wstring& title, const std::wstring& text,
                                           const std::wstring& detail, const Options& options, int defaultIndex)
{
    return ShowStrong(title, text, detail, options.size() > 1 ? Level::Confirm : Level::Info, options, defaultIndex);
}

Option CollaborationMessageBox::ShowStrong(const std::wstring& title, const std::wstring& text, Level level,
                                           const Options& options, int defaultIndex)
{
    return ShowStrong(title, text, std::wstring(), level, options, defaultIndex);
}

Option CollaborationMessageBox::ShowStrong(const std::wstring& title, const std::wstring& text,
                                           const std::wstring& detail, Level level, const Options& options,
                                           int defaultIndex)
{
    std::vector<std::wstring> buttons;
    for (const Option option : options)
        buttons.push_back(Labels.at(option));

    zelt::MessageBoard board(title, text, buttons, defaultIndex);
    board.setAuxiliaryText(detail);
    board.addFrontIcon(zelt::iconOf(level));
    const int pressed = board.popup();
    return pressed < 0 ? Option::None : options[pressed];
}

Option CollaborationMessageBox::ShowStrong(const MessageBoxArguments& arguments)
{
    zelt::MsgBoardParams board{arguments.title, arguments.content, arguments.info,
                               zelt::iconOf(LevelOf(arguments.type))};
    board.buttons.push_back(arguments.okText.empty() ? Labels.at(Option::Ok) : arguments.okText);
    if (!arguments.cancelText.empty())
        board.buttons.push_back(arguments.cancelText);

    const int pressed = zelt::ShowMessageBoardIndirect(board);
    if (pressed < 0)
        return Option::None;
    return pressed == 0 ? Option::Ok : Option::Cancel;
}

void CollaborationMessageBox::ShowWeak(const std::wstring& text, Level level)
{
    zelt::PostAnnouncement(text, level);
}

DatasetCacheClickButton CollaborationMessageBox::ShowDatasetCacheMessage()
{
    switch (zelt::ShowMessageBoardIndirect({L"本地缓存提醒",
                                            L"本机缓存中有此工作单元尚未保存到云端的修改，要打开哪个版本？",
                                            L"打开云端版本将丢弃这些修改。",
                                            zelt::iconOf(Level::Warning),
                                            {L"打开本地版本", L"打开云端版本", L"取消"}})) {
    case 0:
        return DatasetCacheClickButton::Local;
    case 1:
        return DatasetCacheClickButton::Cloud;
    default:
        return DatasetCacheClickButton::None;
    }
}

} // namespace vesk
