#include <vesk/UrlConfig.h>

#include <os/Paths.h>
#include <os/Settings.h>

#include <QUrl>

namespace vesk {

UrlConfig* UrlConfig::Get()
{
    static UrlConfig config;
    return &config;
}

std::string UrlConfig::GetFeedBackUrl() const
{
    const QUrl installed = QUrl::fromLocalFile(os::ExecutableDirectory() + "/page/feedback.html");
    return os::GetSetting("product/feedbackUrl", installed.toString(QUrl::FullyEncoded)).toString().toStdString();
}

} // namespace vesk
