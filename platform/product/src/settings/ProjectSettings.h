#pragma once

#include <rox/ICollaborationProject.h>

#include <optional>

namespace vesk {

/// None when the cloud cannot be asked, or does not know the working project.
std::optional<rox::ProjectSettings> FetchWorkingProjectSettings();

} // namespace vesk
