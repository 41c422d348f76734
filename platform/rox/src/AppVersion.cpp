/*
 * Turns a version of one to four numbers into text and back.
 */
#include <rox/AppVersion.h>

#include <QVersionNumber>

namespace vesk {

std::optional<AppVersion> AppVersion::Parse(const std::string& text)
{
    int end = 0;
    const QVersionNumber number = QVersionNumber::fromString(QString::fromStdString(text), &end);
    // `end` is where parsing stopped, so a tail as in "1.2b" is refused.
    if (number.isNull() || number.segmentCount() > 4 || end != int(text.size()))
        return std::nullopt;
    // Missing segments read as 0: "1.2" becomes 1.2.0.0.
    return AppVersion{number.segmentAt(0), number.segmentAt(1), number.segmentAt(2), number.segmentAt(3)};
}

std::string AppVersion::ToString() const
{
    return QVersionNumber({majorVersion, minorVersion, patchVersion, buildNumber}).toString().toStdString();
}

} // namespace vesk
