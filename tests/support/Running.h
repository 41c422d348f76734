#pragma once

#include <QString>

/// What tests, figures and vesk-drive all do to the application that runs in their process.
namespace support {

/// Keeps the browser engine from starting in the host of that home. Page speaks in the page's place.
void UseBlankPage(const QString& home);

/// Logs in without a dialog, and has the host show the panel.
[[nodiscard]] bool LogIn(const QString& account, const QString& password);

/// Runs the event loop until no job is queued or running.
[[nodiscard]] bool WaitForJobs();

} // namespace support
