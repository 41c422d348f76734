#include "ROXSettings/PanelActions.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "VeskTranslate.h"

#include <vesk/CollaborationMessageBox.h>
#include <zelt/Announcement.h>
#include <zelt/Balloon.h>

namespace vesk::actions {
namespace {

zelt::AnnouncementLevel LevelOf(const std::string& type)
{
    if (type == keys::Success)
        return zelt::AnnouncementLevel::Success;
    if (type == keys::Error)
        return zelt::AnnouncementLevel::Error;
    return type == keys::Warning ? zelt::AnnouncementLevel::Warning : zelt::AnnouncementLevel::Info;
}

bool AskInDialogBox(const JsonObject& arguments)
{
    const auto type = arguments.Text(keys::Type);
    const auto title = arguments.WideText(keys::Title);
    const auto content = arguments.WideText(keys::Content);
    const auto info = arguments.WideText(keys::Info);
    const auto okText = arguments.WideText(keys::OkText);
    const auto cancelText = arguments.WideText(keys::CancelText);
    VESK_CHECK(type && title && content && info && okText && cancelText, "对话框参数不完整", return false);

    const MessageBoxArguments box{*type, *title, *content, *info, *okText, *cancelText};
    return CollaborationMessageBox::ShowStrong(box) == MessageBoxOptions::Ok;
}

std::optional<QRect> ReadRectangle(const JsonObject& object)
{
    const auto x = object.Int(keys::X);
    const auto y = object.Int(keys::Y);
    const auto width = object.Int(keys::Width);
    const auto height = object.Int(keys::Height);
    if (!x || !y || !width || !height)
        return std::nullopt;

    // No window is larger, and the corners of a larger rectangle would overflow.
    const auto bounded = [](int value) { return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    return QRect(bounded(*x), bounded(*y), bounded(*width), bounded(*height));
}

} // namespace

std::string ShowAnnouncement(const PanelRequest& request)
{
    const auto type = request.arguments.Text(keys::Type);
    const auto content = request.arguments.WideText(keys::Content);
    if (type && content)
        zelt::PostAnnouncement(Tr(*content), LevelOf(*type));
    return {};
}

std::string onOpenDialogBox(const PanelRequest& request)
{
    request.panel.SetCmdExecuteResult(AskInDialogBox(request.arguments) ? CmdExecuteResult::Confirmed
                                                                        : CmdExecuteResult::Cancelled);
    return request.panel.GetCmdExecuteResultJson();
}

std::string onResize(const PanelRequest& request)
{
    if (!request.panel.isVisible())
        return {};

    const auto width = request.arguments.Int(keys::Width);
    const auto minimized = request.arguments.Text(keys::Minimized);
    VESK_CHECK(width, "width参数无效", return {});
    VESK_CHECK(minimized == keys::Yes || minimized == keys::No, "minimized参数无效", return {});

    request.panel.assignWidth(*width);
    request.panel.assignMinimized(minimized == keys::Yes, QtZeltCollaborationPanel::Outwards);
    return {};
}

std::string onShowTooltip(const PanelRequest& request)
{
    const auto area = ReadRectangle(request.arguments.Object(keys::Rectangle));
    const auto caption = request.arguments.WideText(keys::Tooltip);
    if (!area || !caption || request.arguments.Text(keys::Placement) != "right")
        return {};

    zelt::Balloon* balloon = zelt::Balloon::get();
    VESK_CHECK(balloon, "pBalloon为空", return {});

    const QPoint corner = request.panel.mapToGlobal(area->topLeft());
    balloon->hide();
    balloon->setBase(corner.x(), corner.y(), area->width(), area->height());
    balloon->setCaption(*caption);
    balloon->setPlacement(zelt::Balloon::Placement::Right);
    balloon->show();
    return {};
}

std::string HideTooltip(const PanelRequest&)
{
    zelt::Balloon* balloon = zelt::Balloon::get();
    VESK_CHECK(balloon, "pBalloon为空", return {});
    balloon->hide();
    return {};
}

} // namespace vesk::actions
