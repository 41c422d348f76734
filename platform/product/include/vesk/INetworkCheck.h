#pragma once

namespace vesk {

/// Whether the network is up. That is not the client's offline mode, which the user chooses.
class INetworkCheck
{
public:
    static INetworkCheck* Get();

    bool IsConnected() const;
};

} // namespace vesk
