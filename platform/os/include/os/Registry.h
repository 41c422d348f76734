#pragma once

#include <QMap>
#include <QString>

#include <string>

namespace os {

enum class RegistryView { Bits64, Bits32 };

enum class RegistryError { None = 0, NotFound = 2, AccessDenied = 5, MoreData = 234 };

/// The text file of a view: sections such as [SOFTWARE\Vendor\Product] with lines Name=value. It
/// decides which code is loaded, so it lies in the installation and never in the current folder.
QString RegistryFile(RegistryView view);

/// A key of the machine's registry, which is read-only. Names of keys and values ignore case.
class RegistryKey
{
public:
    RegistryError Open(RegistryView view, const std::string& path);

    /// Leaves `value` alone on an error, such as a text of more than `maxLength` characters.
    RegistryError Read(const std::string& name, int maxLength, std::string& value) const;

private:
    QMap<QString, QString> m_values;
};

} // namespace os
