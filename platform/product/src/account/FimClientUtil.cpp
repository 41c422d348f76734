/*
 * Appends a tab-separated line to a usage log for an action: time, user id, category, action.
 * SetGlobalId has to come first, or the id field is empty.
 */
#include <fim/FimClientUtil.h>

#include <os/Paths.h>

#include <QDateTime>
#include <QFile>

namespace fim::FimClientUtil {
namespace {

QString globalId;

} // namespace

void SetGlobalId(const std::string& userId)
{
    globalId = QString::fromStdString(userId);
}

void InsertAnotherActionAndLog(const std::wstring& action, const std::wstring& category)
{
    const QStringList fields{QDateTime::currentDateTime().toString(Qt::ISODate), globalId,
                             QString::fromStdWString(category), QString::fromStdWString(action)};
    QFile log(GetLogPath());
    // If the log cannot be opened, the entry is dropped without a word.
    if (log.open(QIODevice::Append))
        log.write(fields.join('\t').toUtf8() + '\n');
}

QString GetLogPath()
{
    return os::HomeSubdirectory("logs") + "/usage.txt";
}

} // namespace fim::FimClientUtil
