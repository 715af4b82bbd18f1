#pragma once

#include <cstdint>

namespace Korvel::Conf {

// The size and pixel shape of the frames of a video stream.
struct FrameInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Pixel aspect ratio, first and second term.
    std::uint32_t aspectNum = 1;
    std::uint32_t aspectDen = 1;
};

}  // namespace Korvel::Conf
