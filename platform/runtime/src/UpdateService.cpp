#include "UpdateService.h"

#include <os/Library.h>
#include <os/Paths.h>
#include <rox/FileFailure.h>
#include <rox/WholeFile.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

/// The target appears whole or not at all. Nothing when it was copied, else why not, as the person reads it.
std::optional<QString> Copy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QString("无法读取文件%1：%2").arg(from, rox::DescribeReadFailure(source));
    const QByteArray content = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return QString("无法读取文件%1：%2").arg(from, rox::DescribeReadFailure(source));
    return rox::WriteWholeFile(to, content);
}

/// The detail of a failure is its reason, which names the file.
void Stage(const std::string& appName, int bits, const QString& package, IQornNotify* receiver)
{
    const os::ComPtr<IQornNotify> notify(receiver);
    const QString target = os::HomeDirectory() + "/updates/" + package;
    const os::OwnedBstr name(os::AllocateBstr(appName));
    const os::OwnedBstr detail(os::AllocateBstr(target.toStdString()));

    notify->Notify(IQornNotify::Started, name.get(), detail.get(), bits, 0);
    if (const std::optional<QString> failure = Copy(RuntimeFile(package), target)) {
        const os::OwnedBstr reason(os::AllocateBstr(failure->toStdString()));
        notify->NotifyEx(IQornNotify::Failed, name.get(), reason.get(), bits, 0, IQornClient2::IoError);
    } else {
        notify->NotifyEx(IQornNotify::Staged, name.get(), detail.get(), bits, 100, IQornClient2::Ok);
    }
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
