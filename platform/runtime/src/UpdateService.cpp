#include "UpdateService.h"

#include <os/Library.h>
#include <os/Paths.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QVersionNumber>

#include <optional>
#include <utility>

namespace hux {
namespace {

os::HRESULT Answer(int* code, IQornClient2::Code value)
{
    if (code)
        *code = value;
    return value == IQornClient2::Ok ? os::S_OK : os::E_FAIL;
}

/// A file of the runtime's folder, which is the one above this library's.
QString RuntimeFile(const QString& name)
{
    static const char insideThisLibrary = 0;
    return QDir::cleanPath(QString::fromStdString(os::GetModuleFileName(&insideThisLibrary)) + "/../../" + name);
}

std::optional<QByteArray> ReadUpdateList()
{
    QFile file(RuntimeFile("updates.json"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

/// The package of the highest listed version of the application; empty when there is none.
QString FindPackage(const QString& appName, int bits)
{
    QVersionNumber highest;
    QString package;
    for (const QJsonValue entry : QJsonDocument::fromJson(ReadUpdateList().value_or("")).array()) {
        const auto version = QVersionNumber::fromString(entry["version"].toString());
        if (entry["appname"].toString() == appName && entry["bits"].toInt() == bits && version >= highest) {
            highest = version;
            package = entry["package"].toString();
        }
    }
    return os::IsPlainFileName(package) && QFile::exists(RuntimeFile(package)) ? package : QString();
}

/// The target appears whole or not at all.
bool Copy(const QString& from, const QString& to)
{
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;

    constexpr qint64 BlockSize = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray block = source.read(BlockSize);
        if (block.isEmpty() || target.write(block) != block.size())
            return false;
    }
    // Qt's commit does not look at the write of what it buffered.
    return target.flush() && target.commit();
}

void Stage(const std::string& appName, int bits, const QString& package, IQornNotify* receiver)
{
    const os::ComPtr<IQornNotify> notify(receiver);
    const QString target = os::HomeSubdirectory("updates") + '/' + package;
    const os::OwnedBstr name(os::AllocateBstr(appName));
    const os::OwnedBstr detail(os::AllocateBstr(target.toStdString()));

    notify->Notify(IQornNotify::Started, name.get(), detail.get(), bits, 0);
    if (Copy(RuntimeFile(package), target))
        notify->NotifyEx(IQornNotify::Staged, name.get(), detail.get(), bits, 100, IQornClient2::Ok);
    else
        notify->NotifyEx(IQornNotify::Failed, name.get(), detail.get(), bits, 0, IQornClient2::IoError);
}

} // namespace

os::HRESULT UpdateService::Start(int* code, os::BSTR appName, int bits)
{
    if (os::BstrToString(appName).empty() || (bits != 32 && bits != 64))
        return Answer(code, BadArgument);
    return Answer(code, std::exchange(m_started, true) ? AlreadyStarted : Ok);
}

os::HRESULT UpdateService::CheckUpdate(int* code, int* hasUpdate, os::BSTR* message, os::BSTR* updateList)
{
    if (!hasUpdate || !message || !updateList)
        return Answer(code, BadArgument);
    if (!m_started)
        return Answer(code, NotStarted);

    const std::optional<QByteArray> list = ReadUpdateList();
    *hasUpdate = list.has_value();
    if (list)
        *updateList = os::AllocateBstr(list->toStdString());
    else
        *message = os::AllocateBstr("没有可用的更新");
    return Answer(code, Ok);
}

os::HRESULT UpdateService::StartUpgrade(int* code, os::BSTR appName, int bits, IQornNotify* notify)
{
    if (!notify)
        return Answer(code, BadArgument);
    if (!m_started)
        return Answer(code, NotStarted);

    const std::string name = os::BstrToString(appName);
    const QString package = FindPackage(QString::fromStdString(name), bits);
    if (package.isEmpty())
        return Answer(code, NoPackage);

    m_upgrades.push_back(std::async(std::launch::async, Stage, name, bits, package, notify));
    return Answer(code, Ok);
}

os::HRESULT UpdateService::Stop(int* code)
{
    return Answer(code, std::exchange(m_started, false) ? Ok : NotStarted);
}

} // namespace hux
