#pragma once

#include <cstddef>
#include <cstdint>

namespace Korvel::FF {

// A BGRA picture in memory: `height` rows of `width` pixels, `stride` bytes
// apart.
template <class Byte>
struct PictureOf {
    Byte* data = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    Byte* Row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
    Byte* At(int x, int y) const { return Row(y) + static_cast<std::ptrdiff_t>(x) * 4; }
};

using Picture = PictureOf<const std::uint8_t>;
using Canvas = PictureOf<std::uint8_t>;

// The two pictures of a transition, of one size, and the canvas of that
// size that it draws into.
struct TransitionPictures {
    Picture a;
    Picture b;
    Canvas out;
};

}  // namespace Korvel::FF
