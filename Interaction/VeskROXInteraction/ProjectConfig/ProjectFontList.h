#pragma once

#include <rox/IProjectFont.h>

#include <vector>

namespace vesk {

using ProjectFont = rox::IProjectFont::Record;

/// The fonts that "ProjectFonts.xml" lists. A missing, damaged or foreign file lists none.
std::vector<ProjectFont> LoadProjectFontsXml(const std::wstring& path);

/// The fonts have to be of one project. Their addresses are not written.
bool SaveProjectFontsXml(const std::vector<ProjectFont>& fonts, const std::wstring& path);

} // namespace vesk
