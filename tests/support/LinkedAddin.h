#pragma once

#include <host/Application.h>

namespace support {

/// Starts the host with the add-in that is linked into this program.
std::unique_ptr<host::Application> StartHost();

} // namespace support
