/*
 * Keeps one process-wide connection flag and emits ConnectedChanged only when its value changes.
 */
#include <rox/Network.h>

namespace rox {

Network* Network::Get()
{
    static Network network;
    return &network;
}

void Network::SetConnected(bool connected)
{
    if (m_connected.exchange(connected) != connected)
        emit ConnectedChanged(connected);
}

} // namespace rox
