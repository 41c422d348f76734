/*
 * Lets the browser engine load a local page through a scheme of its own. The scheme is registered
 * during static initialization, the handler is installed on a profile, and Serve then rewrites a
 * file address and sets the one folder from which requestStarted answers.
 */
#include "LocalPageScheme.h"

#include <QDir>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace rox {
namespace {

constexpr char SchemeName[] = "local-page";

// The engine has to know the scheme before the application object is made.
const bool registered = [] {
    QWebEngineUrlScheme scheme(SchemeName);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}();

} // namespace

LocalPageScheme::LocalPageScheme(QWebEngineProfile* profile)
    : QWebEngineUrlSchemeHandler(profile)
{
    profile->installUrlSchemeHandler(SchemeName, this);
}

QUrl LocalPageScheme::Serve(QUrl page)
{
    m_folder.clear();
    if (page.isLocalFile()) {
        // For "/ui/index.html" the folder is "/ui/". The closing slash keeps "/ui-old/" from
        // matching as a prefix.
        m_folder = QDir::cleanPath(QFileInfo(page.toLocalFile()).absolutePath()) + '/';
        page.setScheme(SchemeName);
        page.setAuthority(QString());
    }
    return page;
}

void LocalPageScheme::requestStarted(QWebEngineUrlRequestJob* request)
{
    // Cleaning resolves ".." before the prefix is compared: "/ui/../a.txt" becomes "/a.txt" and
    // fails. The request owns the file, which stays open while the reply is read.
    const QString path = QDir::cleanPath(request->requestUrl().path());
    auto* file = new QFile(path, request);
    if (m_folder.isEmpty() || !path.startsWith(m_folder) || !file->open(QIODevice::ReadOnly))
        return request->fail(QWebEngineUrlRequestJob::UrlNotFound);
    request->reply(QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8(), file);
}

} // namespace rox
