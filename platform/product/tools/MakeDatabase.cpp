// Used by the build: make-database SCRIPT FILE turns the SQL script into an SQLite file.

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

// Answers 0 on success, 1 when a statement fails and 2 for wrong arguments or an unreadable
// script.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // value(1) is an empty string when the argument is missing, so the count can be checked
    // afterwards.
    QFile script(arguments.value(1));
    if (arguments.size() != 3 || !script.open(QIODevice::ReadOnly)) {
        qCritical("usage: make-database SCRIPT FILE");
        return 2;
    }

    // Statements such as CREATE TABLE would fail on tables left from an earlier run.
    QFile::remove(arguments[2]);
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE");
    database.setDatabaseName(arguments[2]);
    database.open();
    // Every semicolon ends a statement, even within a literal or a trigger, so the script has to
    // do without those. Trimming keeps a final line break from counting as a statement.
    for (const QString& statement : QString::fromUtf8(script.readAll()).trimmed().split(';', Qt::SkipEmptyParts)) {
        if (QSqlQuery query; !query.exec(statement)) {
            qCritical() << query.lastError().text() << statement;
            QFile::remove(arguments[2]);
            return 1;
        }
    }
    return 0;
}
