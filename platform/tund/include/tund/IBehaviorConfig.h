#pragma once

#include <string>

namespace tund {

namespace BehaviorConfigRecordNames {
inline constexpr char ProductType[] = "ProductType";
inline constexpr char ClientAppName[] = "ClientAppName";
} // namespace BehaviorConfigRecordNames

namespace ProductTypeRecordValues {
inline constexpr wchar_t InHourseMode[] = L"InHouse";
}

/// How this installation behaves. A record is the setting "behavior/<name>".
namespace IBehaviorConfig {
std::wstring GetConfigRecordValueAsString(const std::string& name);
}

} // namespace tund
