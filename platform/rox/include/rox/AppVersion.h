#pragma once

#include <optional>
#include <string>
#include <tuple>

namespace vesk {

/// A four-part version, written as its numbers joined by dots.
struct AppVersion
{
    int majorVersion = 0;
    int minorVersion = 0;
    int patchVersion = 0;
    int buildNumber = 0;

    /// Reads one to four numbers; the missing ones are 0.
    static std::optional<AppVersion> Parse(const std::string& text);

    std::string ToString() const;

    auto Parts() const { return std::tie(majorVersion, minorVersion, patchVersion, buildNumber); }
    bool operator==(const AppVersion& other) const { return Parts() == other.Parts(); }
    bool operator<(const AppVersion& other) const { return Parts() < other.Parts(); }
};

} // namespace vesk
