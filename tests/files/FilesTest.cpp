/*
 * Catches the local files that the program opens through QDesktopServices and gives the tests
 * helpers for files on disk and in the cloud. The slot open appends each path to a list and Next
 * takes them out oldest first, both under one mutex. The handler stays registered for the life of
 * the Opener, unless HaveNoProgram hands files back to the desktop.
 */
#include "FilesTest.h"

#include <rox/ILocalCacheManager.h>
#include <tund/FileSystem.h>

#include <QDesktopServices>
#include <QThread>

Opener::Opener()
{
    QDesktopServices::setUrlHandler("file", this, "open");
}

Opener::~Opener()
{
    QDesktopServices::unsetUrlHandler("file");
    // The member initialiser read this value at construction, so a test that pointed the search
    // path elsewhere does not affect the next one.
    qputenv("PATH", m_searchPath);
}

void Opener::HaveNoProgram()
{
    QDesktopServices::unsetUrlHandler("file");
    // The desktop's opener looks for its programs on the search path.
    qputenv("PATH", QFile::encodeName(support::Sandbox::Path("no-programs")));
}

QString Opener::Next()
{
    QString path;
    const bool came = support::WaitFor([&] {
        const QMutexLocker lock(&m_mutex);
        if (!m_paths.isEmpty())
            path = m_paths.takeFirst();
        // An empty path counts as nothing come, so the wait goes on.
        return !path.isEmpty();
    });
    EXPECT_TRUE(came) << "No file was opened";
    return path;
}

void Opener::open(const QUrl& url)
{
    // The desktop's opener belongs to the UI thread.
    EXPECT_EQ(QThread::currentThread(), qApp->thread())
        << "Opened from another thread: " << url.toString().toStdString();
    const QMutexLocker lock(&m_mutex);
    m_paths.append(url.toLocalFile());
}

QString FilesTest::Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(tund::FileUtility::Save(path.toStdWString(), bytes));
    return path;
}

QByteArray FilesTest::Read(const QString& path)
{
    return tund::FileUtility::Load(path.toStdWString()).value_or("unreadable");
}

rox::admin::File FilesTest::CloudFile(const QString& name)
{
    for (const rox::admin::File& file : rox::admin::GetFiles(support::demo::Project)) {
        if (file.name == name)
            return file;
    }
    return {};
}

QByteArray FilesTest::CloudBytes(const QString& name, int version)
{
    return rox::admin::ReadFile(CloudFile(name).id, version);
}

QString FilesTest::Downloads()
{
    return QString::fromStdWString(rox::ILocalCacheManager::Get()->GetCacheDirectory()) + '/' + support::demo::Project;
}
