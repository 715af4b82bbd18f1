#pragma once

#include <cstdint>

namespace Korvel::Proc {

// A colour with straight alpha, each component 0 to 255.
struct Color {
    Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : red(red), green(green), blue(blue), alpha(alpha) {}

    // Black with an opacity of 0 to 1.
    static Color Black(double opacity) {
        return {0, 0, 0, static_cast<std::uint8_t>(opacity <= 0 ? 0 : opacity >= 1 ? 255 : opacity * 255 + 0.5)};
    }

    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};

}  // namespace Korvel::Proc
