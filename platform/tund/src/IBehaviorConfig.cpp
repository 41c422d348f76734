/*
 * Reads behaviour records from the settings under the "behavior/" prefix; a single record has a
 * non-empty fallback.
 */
#include <tund/IBehaviorConfig.h>

#include <os/Settings.h>

namespace tund::IBehaviorConfig {

std::wstring GetConfigRecordValueAsString(const std::string& name)
{
    const QString fallback = name == BehaviorConfigRecordNames::ClientAppName ? "VESK" : "";
    return os::GetSetting("behavior/" + QString::fromStdString(name), fallback).toString().toStdWString();
}

} // namespace tund::IBehaviorConfig
