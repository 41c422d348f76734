/*
 * Tells whether the network is connected, asking rox::Network anew at each call.
 */
#include <vesk/INetworkCheck.h>

#include <rox/Network.h>

namespace vesk {

INetworkCheck* INetworkCheck::Get()
{
    static INetworkCheck check;
    return &check;
}

bool INetworkCheck::IsConnected() const
{
    return rox::Network::Get()->IsConnected();
}

} // namespace vesk
