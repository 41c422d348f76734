#pragma once

#include <zelt/ZeltProgressBar.h>

namespace vesk {

/// The progress window and the save with which an older work unit is upgraded once it is open.
class UpgradeDatasetProgress
{
public:
    UpgradeDatasetProgress();

    void Start();
    void Update(int percent, const std::wstring& text);
    void Finish(const std::wstring& text);

    /// Saves the current work unit and blocks until its job has ended. True when the version is in the cloud.
    bool DoSaveDataset();

private:
    zelt::ZeltProgressBar m_bar;
};

} // namespace vesk
