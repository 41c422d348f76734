#pragma once

/// Marks what the library offers to the host and to other modules. Everything else is hidden.
#define VESK_EXPORT __attribute__((visibility("default")))
