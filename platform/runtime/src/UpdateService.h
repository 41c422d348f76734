#pragma once

#include "Component.h"

#include <hux/IQornClient2.h>

#include <future>
#include <vector>

namespace hux {

/// Offers the updates that updates.json in the runtime's folder lists. An upgrade copies the file that
/// the entry names as "package" to the folder "updates" of the home. It runs nothing.
class UpdateService : public Component<IQornClient2>
{
public:
    os::HRESULT Start(int* code, os::BSTR appName, int bits) override;
    os::HRESULT CheckUpdate(int* code, int* hasUpdate, os::BSTR* message, os::BSTR* updateList) override;
    os::HRESULT StartUpgrade(int* code, os::BSTR appName, int bits, IQornNotify* notify) override;
    os::HRESULT Stop(int* code) override;

private:
    bool m_started = false;
    std::vector<std::future<void>> m_upgrades; // destroying one waits for its thread
};

} // namespace hux
