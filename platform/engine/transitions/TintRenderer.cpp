#include "engine/transitions/TintRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <cmath>

namespace Korvel::FF {

void TintRenderer::Render(const TransitionPictures& pictures, double progress) {
    const bool second = progress >= 0.5;
    const Picture& from = second ? pictures.b : pictures.a;
    const double distance = second ? 2 - 2 * progress : 2 * progress;
    const int amount = Pixels::Weight(std::pow(std::max(distance, 0.0), power_));
    const int keep = 256 - amount;
    const int add = level_ * amount + 128;
    for (int y = 0; y < pictures.out.height; ++y) {
        const std::uint8_t* in = from.Row(y);
        std::uint8_t* out = pictures.out.Row(y);
        for (int x = 0; x < pictures.out.width; ++x, in += 4, out += 4) {
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>((in[c] * keep + add) >> 8);
            out[3] = in[3];
        }
    }
}

}  // namespace Korvel::FF
