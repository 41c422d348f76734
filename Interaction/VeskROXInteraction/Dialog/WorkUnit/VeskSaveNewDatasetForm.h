#pragma once

#include <optional>
#include <string>

namespace vesk {

/// Where a document that has never been in the cloud is to go. Project and group are new ones.
struct SaveNewDatasetValues
{
    std::wstring datasetName;
    std::wstring projectName;
    std::wstring buildingName;
    std::wstring teamName;
};

/// Nothing when the user leaves the form.
std::optional<SaveNewDatasetValues> ShowSaveNewDatasetForm();

} // namespace vesk
