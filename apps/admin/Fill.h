#pragma once

#include "DemoFolder.h"

/// Puts the folder's accounts and projects into the store: all of them, or nothing.
void FillStore(const DemoFolder& demo);
