#pragma once

#include "VeskExport.h"

extern "C" {

/// Hands every filed command over to the host's command manager.
VESK_EXPORT void InitializeAddin();

/// The commands stay with the host, which destroys them before it unloads the library.
VESK_EXPORT void UnInitializeAddin();
}
