#pragma once

#include <zelt/Announcement.h>

#include <string>
#include <vector>

namespace vesk {

/// The buttons of a strong message box, each with its label.
enum class MessageBoxOptions {
    None = 0,                 ///< The box was closed without a choice.
    UpdateNow = 1,            ///< 立即更新
    SkipUpdate = 2,           ///< 放弃更新
    Ok = 3,                   ///< 确定
    Cancel = 4,               ///< 取消
    Acknowledge = 7,          ///< 知道了
    CloseWithoutSaving = 8,   ///< 直接关闭
    OpenReadOnly = 9,         ///< 只读打开
    SaveFirst = 10,           ///< 保存
    ConfirmUpdate = 11,       ///< 确认更新
    SaveAndSwitch = 12,       ///< 保存并切换
    SwitchWithoutSaving = 13, ///< 直接切换
    UploadNewVersion = 14,    ///< 上传新版本
    UploadNewFile = 15,       ///< 上传新文件
    CleanCache = 16,          ///< 一键清理
    ReleaseEditState = 17,    ///< 解除编辑状态
    Retry = 18,               ///< 重试
    Upgrade = 19,             ///< 升级
};

struct MessageBoxArguments
{
    std::string type; ///< "info", "success", "warning", "error", "highwarning" or "confirm".
    std::wstring title;
    std::wstring content;
    std::wstring info;
    std::wstring okText;
    std::wstring cancelText; ///< Empty: no such button.
};

enum class DatasetCacheClickButton { None = 0, Cloud = 1, Local = 2 };

/// Strong messages are modal boxes that give the chosen option; weak ones are announcements.
/// Every text is shown as plain text. The default is an index into the buttons.
class CollaborationMessageBox
{
public:
    using Options = std::vector<MessageBoxOptions>;

    static MessageBoxOptions ShowStrong(const std::wstring& title, const std::wstring& text, const Options& options,
                                        int defaultIndex = 0);
    static MessageBoxOptions ShowStrong(const std::wstring& title, const std::wstring& text, const std::wstring& detail,
                                        const Options& options, int defaultIndex = 0);
    static MessageBoxOptions ShowStrong(const std::wstring& title, const std::wstring& text,
                                        zelt::AnnouncementLevel level, const Options& options, int defaultIndex = 0);
    static MessageBoxOptions ShowStrong(const std::wstring& title, const std::wstring& text, const std::wstring& detail,
                                        zelt::AnnouncementLevel level, const Options& options, int defaultIndex = 0);

    /// Gives Ok, Cancel or None.
    static MessageBoxOptions ShowStrong(const MessageBoxArguments& arguments);

    static void ShowWeak(const std::wstring& text, zelt::AnnouncementLevel level);

    /// "本地缓存提醒": asks for "打开本地版本" or "打开云端版本" when the cache holds unsent work.
    static DatasetCacheClickButton ShowDatasetCacheMessage();
};

} // namespace vesk
