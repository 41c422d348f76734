#pragma once

#include <zelt/NotificationCenter.h>

#include <QObject>

#include <string>

namespace zelt {

enum class AnnouncementLevel {
    Success = 0,
    Info = 1,
    Warning = 2,
    Hint = 3,
    Confirm = 4,
    HighWarning = 5,
    Error = 6,
};

/// The resource name of the level's icon.
std::wstring iconOf(AnnouncementLevel level);

class Announcement
{
public:
    const std::wstring& text() const { return m_text; }
    void setText(const std::wstring& text) { m_text = text; }

    AnnouncementLevel level() const { return m_level; }
    void setLevel(AnnouncementLevel level) { m_level = level; }

    /// The level's icon, unless another was set.
    std::wstring icon() const { return m_icon.empty() ? iconOf(m_level) : m_icon; }
    void setIcon(const std::wstring& icon) { m_icon = icon; }

private:
    std::wstring m_text;
    std::wstring m_icon;
    AnnouncementLevel m_level = AnnouncementLevel::Info;
};

/// Every announcement is of low degree: it goes away by itself and asks for no answer.
using LowDegreeAnnouncement = Announcement;

/// Sent on the announcement channel, it shows its announcement.
struct AnnouncementEventArgs : INotificationCenterEventArgs
{
    explicit AnnouncementEventArgs(Announcement announcement)
        : announcement(std::move(announcement))
    {}

    Announcement announcement;
};

/// Shows the announcements as toasts over the main window and writes them to logs/announcements.log.
class AnnouncementInterface : public QObject, public INotificationCenterEventHandler
{
    Q_OBJECT

public:
    static AnnouncementInterface* Get();

    void Post(const std::wstring& text, AnnouncementLevel level);

signals:
    void announced(const QString& text, zelt::AnnouncementLevel level);

private:
    void OnNotificationEvent(INotificationCenterEventArgs* args) override;
};

void PostAnnouncement(const std::wstring& text, AnnouncementLevel level);

} // namespace zelt
