#pragma once

#include <cstdint>

namespace tund {

class Archive;

struct Color
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Color Black() { return {}; }
    static constexpr Color Gray() { return {128, 128, 128}; }

    bool operator==(const Color& other) const { return red == other.red && green == other.green && blue == other.blue; }

    void Serialize(Archive& archive);
};

} // namespace tund
