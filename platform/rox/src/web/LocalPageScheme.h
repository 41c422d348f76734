#pragma once

#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace rox {

/// Serves a local page's folder under a scheme of its own. The browser engine gives files of "file:"
/// no content type, and so refuses to load JavaScript modules from there.
class LocalPageScheme : public QWebEngineUrlSchemeHandler
{
public:
    explicit LocalPageScheme(QWebEngineProfile* profile);

    /// The address to load for `page`. From now on, only that page's folder is served.
    QUrl Serve(QUrl page);

private:
    void requestStarted(QWebEngineUrlRequestJob* request) override;

    QString m_folder;
};

} // namespace rox
