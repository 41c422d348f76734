#pragma once

#include <support/AddinTest.h>

#include <QMutex>

/// Takes the place of the desktop's opener for local files.
class Opener : public QObject
{
    Q_OBJECT

public:
    Opener();
    ~Opener() override;

    /// Waits for the next file that is opened. Empty when none comes.
    QString Next();

    /// From now on the desktop's own opener is asked, and finds no program for any file.
    void HaveNoProgram();

private slots:
    void open(const QUrl& url);

private:
    QMutex m_mutex;
    QStringList m_paths;
    QByteArray m_searchPath = qgetenv("PATH");
};

class FilesTest : public support::AddinTest
{
protected:
    static inline const QString PlanName = "一层平面图.dwg";

    /// Makes the file and its folders, and gives its path.
    static QString Write(const QString& path, const QByteArray& bytes = "content");
    static QByteArray Read(const QString& path);

    /// The demo project's file of that name. Version 0 when there is none.
    static rox::admin::File CloudFile(const QString& name);
    static QByteArray CloudBytes(const QString& name, int version);

    /// The folder in which the demo project's downloads get their folders.
    static QString Downloads();

    void OpenPipes() { ASSERT_EQ(page.Open(support::demo::Pipes), support::replies::Ok); }

    Opener opener;
};
