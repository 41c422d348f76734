#include "Command/Issue/IssueCamera.h"
#include "Dialog/VeskCollaborationPanel.h"
#include "Protocol/VeskCollaborationMessage.h"
#include "ROXSettings/VeskCollaborationJournalState.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"

#include <rox/IFileManager.h>
#include <tund/FileSystem.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/LogManager.h>
#include <tund/StringUtil.h>
#include <vesk/IssueManager.h>
#include <vesk/VeskCommandBase.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>

namespace vesk {
namespace {

constexpr wchar_t ShotFileName[] = L"temporaryShotImage.jpg";
constexpr std::chrono::seconds UploadTimeLimit(60);

struct IssueShotInfo
{
    std::wstring localPath;
    std::wstring url;
    CameraInfo camera;
};

bool SaveScreenshot(QWidget* window, const std::wstring& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    VESK_CHECK(screen, "pScreen is nullptr", return false);
    VESK_CHECK(window, "pUiView is nullptr", return false);

    // Asking for the view's own window id would make it native just now, and so still unpainted.
    window->repaint();
    const QPoint origin = window->mapTo(window->window(), QPoint());
    const QPixmap picture =
        screen->grabWindow(window->window()->winId(), origin.x(), origin.y(), window->width(), window->height());
    // Written whole or not at all: Qt's writer of a picture does not look at the last write of its file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    VESK_CHECK(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPG"), "窗口截图编码失败", return false);
    std::wstring reason;
    if (tund::FileUtility::Save(path, bytes, &reason))
        return true;
    VESK_WARN(L"窗口截图保存失败：" + reason);
    // The page tells the person why: the disk's own reason, which names the file.
    if (FindPanel())
        SetPanelRefusal(reason);
    return false;
}

/// Gives the picture's address.
std::optional<std::wstring> Upload(const std::wstring& path)
{
    rox::ErrorCode error;
    std::future<rox::PromiseData> upload = rox::IFileManager::UploadFile(path, error);
    VESK_CHECK(upload.valid(), "窗口截图上传失败", return {});
    VESK_CHECK(upload.wait_for(UploadTimeLimit) == std::future_status::ready, "窗口截图上传超时", return {});

    const rox::PromiseData result = upload.get();
    VESK_CHECK(result.success, L"窗口截图上传失败：" + std::to_wstring(result.errorCode), return {});
    VESK_CHECK(!result.data.empty(), "shotImageUrl为空", return {});
    return result.data;
}

std::optional<IssueShotInfo> GetIssueShotInfo(const tund::IUiView& view)
{
    const std::wstring path = tund::FilePath::Combine(tund::LogManager::Get()->GetLogsFolder(), ShotFileName);
    const auto url = SaveScreenshot(view.GetWindow(), path) ? Upload(path) : std::nullopt;
    if (!url)
        return {};

    const tund::Matrix4d toIssueDataset =
        IssueManager::Get()->GetTransFormMatrix4dFromCurrentDatasetToIssueDataset(view.GetUiDocument()->GetDocument());
    return IssueShotInfo{path, *url, GetIssueCameraInfo(view.GetCamera(), toIssueDataset)};
}

void SendIssueShotToCollaborationPanel(const IssueShotInfo& shot)
{
    CollaborationPanel* panel = FindPanel();
    VESK_CHECK(panel, "pDlg is nullptr", return );

    CollaborationMessage reply;
    reply.status = keys::Ok;
    CollaborationMessageHelper::AddResponseData(reply, keys::ScreenshotUrl, tund::StringUtil::ToString(shot.url));
    CollaborationMessageHelper::AddResponseData(reply, keys::CameraInfo, shot.camera);
    panel->SetCmdExecuteResultJson(reply.ToJsonString());
}

} // namespace

/// Uploads a picture of the current view, and answers the page with its address and the view's camera.
/// No menu offers it. After a failure the reply is empty.
class CollaborationIssueShotCommand : public VeskCommandBase
{
public:
    CollaborationIssueShotCommand()
        : VeskCommandBase(L"veskCollaborationIssueShotCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        const tund::IUiView* view = GetCurrentUIView();
        if (!view)
            return {};
        const std::optional<IssueShotInfo> shot = GetIssueShotInfo(*view);
        VESK_CHECK(shot, "获取问题信息失败", return {});

        CollaborationJournalState::Get()->SetScreenshotPath(shot->localPath);
        SendIssueShotToCollaborationPanel(*shot);
        return {};
    }

private:
    bool IsEnabledImpl() const override { return false; }
    bool IsVisibleImpl() const override { return false; }
};

VESK_REGISTER_COMMAND(CollaborationIssueShotCommand);

} // namespace vesk
