#pragma once

#include <cstdint>

namespace Korvel::Proc {

// A picture that an effect draws from: 32-bit pixels in QImage::Format_ARGB32
// memory order (B, G, R, A), rows `width` pixels apart. Owned by whoever made
// it; an empty picture has size 0 and no pixels.
struct ImageHandler {
    std::int32_t width = 0;
    std::int32_t height = 0;
    const std::uint8_t* data = nullptr;
};

}  // namespace Korvel::Proc
