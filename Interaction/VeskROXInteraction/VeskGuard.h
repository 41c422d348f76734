#pragma once

#include <tund/DebugMessageMgr.h>

/// Reports a debug warning from here. The text may be narrow or wide.
#define VESK_WARN(text) tund::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, __func__, (text), "VeskROXInteraction")

/// Unless the condition holds, reports the warning and runs the recovery: `return {}`, `continue`, ...
#define VESK_CHECK(condition, text, ...)                                                                               \
    if (condition) {                                                                                                   \
    } else {                                                                                                           \
        VESK_WARN(text);                                                                                               \
        __VA_ARGS__;                                                                                                   \
    }                                                                                                                  \
    static_assert(true, "a semicolon follows")
