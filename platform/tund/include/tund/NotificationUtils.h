#pragma once

#include <string>

namespace tund {

enum class NotificationTypes { Success = 0, Information = 1, Failure = 2 };

namespace NotificationUtils {
/// Shows the text in the host's notification area.
void PostNotification(NotificationTypes type, const std::wstring& text);
} // namespace NotificationUtils

} // namespace tund
