#pragma once

#include <QString>

#include <string>

/// Notes what the user does, one action a line, in a log in the home. Nothing is sent anywhere.
namespace fim::FimClientUtil {

/// The user whom the following actions are noted for.
void SetGlobalId(const std::string& userId);

void InsertAnotherActionAndLog(const std::wstring& action, const std::wstring& category);

QString GetLogPath();

} // namespace fim::FimClientUtil
