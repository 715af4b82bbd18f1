#pragma once

#include <cstdint>

namespace Korvel::Proc {

// A colour with straight alpha, each component 0 to 255.
struct Color {
    Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : red(red), green(green), blue(blue), alpha(alpha) {}

    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};

}  // namespace Korvel::Proc
