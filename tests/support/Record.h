#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace support {

/// What this process has told the user, the developer and the browser, oldest first.
class Record : public QObject
{
    Q_OBJECT

public:
    Record();
    ~Record() override;

    void Clear();

    QStringList notices;       ///< Announcements and weak messages.
    QStringList notifications; ///< The host's notification area.
    QStringList warnings;      ///< Debug warnings.
    QList<QUrl> openedUrls;    ///< Web addresses handed to the browser.

private slots:
    void openUrl(const QUrl& url) { openedUrls.append(url); }
};

} // namespace support
