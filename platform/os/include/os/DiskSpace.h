#pragma once

#include <QString>

#include <optional>

namespace os {

/// The free bytes of the disk that holds `folder`; nothing when they cannot be told.
std::optional<qint64> GetFreeDiskSpace(const QString& folder);

/// Makes every disk report `bytes`, or its true space again. For tests, which cannot fill a disk.
void OverrideFreeDiskSpace(std::optional<qint64> bytes);

} // namespace os
