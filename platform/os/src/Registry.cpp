#include <os/Registry.h>

#include <os/Paths.h>

#include <QFile>

namespace os {
namespace {

QString Comparable(const QString& name)
{
    return name.trimmed().toCaseFolded().replace('\\', '/');
}

} // namespace

QString RegistryFile(RegistryView view)
{
    return ExecutableDirectory() +
           (view == RegistryView::Bits64 ? "/registry/machine64.txt" : "/registry/machine32.txt");
}

RegistryError RegistryKey::Open(RegistryView view, const std::string& path)
{
    m_values.clear();

    QFile file(RegistryFile(view));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return file.exists() ? RegistryError::AccessDenied : RegistryError::NotFound;

    // QSettings would give backslashes and commas a meaning of its own.
    const QString wanted = '[' + Comparable(QString::fromStdString(path)) + ']';
    bool found = false;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.trimmed().startsWith('[')) {
            inside = Comparable(line) == wanted;
            found |= inside;
        } else if (inside && line.contains('=')) {
            m_values.insert(Comparable(line.section('=', 0, 0)), line.section('=', 1));
        }
    }
    return found ? RegistryError::None : RegistryError::NotFound;
}

RegistryError RegistryKey::Read(const std::string& name, int maxLength, std::string& value) const
{
    const auto entry = m_values.find(Comparable(QString::fromStdString(name)));
    if (entry == m_values.end())
        return RegistryError::NotFound;
    if (entry->size() > maxLength)
        return RegistryError::MoreData;

    value = entry->toStdString();
    return RegistryError::None;
}

} // namespace os
