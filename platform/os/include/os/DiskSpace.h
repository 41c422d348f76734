#pragma once

#include <QString>

#include <optional>

namespace os {

/// The free bytes of the disk that holds `folder`; nothing when they cannot be told.
std::optional<qint64> GetFreeDiskSpace(const QString& folder);

/// Makes every disk report `bytes`, or its usual space again. For tests, which cannot fill a disk.
void OverrideFreeDiskSpace(std::optional<qint64> bytes);

/// The usual space of every disk from now on: `bytes` in place of its true space, or its true space
/// again. Any override ends. For test programs, which must not depend on the room that the machine has
/// left; a test that mounts a small disk of its own has the true space told.
void SetUsualFreeDiskSpace(std::optional<qint64> bytes);

} // namespace os
