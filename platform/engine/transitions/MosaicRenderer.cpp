#include "engine/transitions/MosaicRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Korvel::FF {

void MosaicRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const Picture& from = progress < 0.5 ? pictures.a : pictures.b;
    const int largest = std::max(2, height / 12);
    const int tile = 1 + static_cast<int>(std::lround((largest - 1) * (1 - std::abs(2 * progress - 1))));
    for (int top = 0; top < height; top += tile) {
        const int bottom = std::min(height, top + tile);
        const int middleY = (top + bottom - 1) / 2;
        std::uint8_t* first = pictures.out.Row(top);
        for (int left = 0; left < width; left += tile) {
            const int right = std::min(width, left + tile);
            const std::uint8_t* colour = from.At((left + right - 1) / 2, middleY);
            for (int x = left; x < right; ++x)
                Pixels::Copy(first + 4 * x, colour);
        }
        for (int y = top + 1; y < bottom; ++y)
            std::memcpy(pictures.out.Row(y), first, static_cast<std::size_t>(width) * 4);
    }
}

}  // namespace Korvel::FF
