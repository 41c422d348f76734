#pragma once

#include <string>

namespace tund::DebugMessageMgr {

/// Writes a developer's warning, dated today, to the log. It never blocks, and any thread may call it.
void ShowDebugWarn(const char* file, int line, const char* function, const std::string& text, const char* owner);
void ShowDebugWarn(const char* file, int line, const char* function, const std::wstring& text, const char* owner);

} // namespace tund::DebugMessageMgr
