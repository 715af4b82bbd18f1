#include "engine/transitions/PageTurnRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace Korvel::FF {

void PageTurnRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    // Unit vector from the turning corner towards the opposite one.
    const double ox = (corner_ & 1) ? width - 1 : 0;
    const double oy = (corner_ & 2) ? height - 1 : 0;
    const double length = std::hypot(width - 1.0, height - 1.0);
    const double nx = ((corner_ & 1) ? -(width - 1.0) : width - 1.0) / length;
    const double ny = ((corner_ & 2) ? -(height - 1.0) : height - 1.0) / length;
    // The fold lies at `fold` along the diagonal; what is nearer the corner
    // has turned over and shows B; its mirror image beyond the fold is the
    // page's back.
    // At the end the fold is past the far corner by its shadow's width.
    const double shadowWidth = std::max(1.0, 0.04 * length);
    const double fold = progress * (length + shadowWidth + 1);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pictures.out.Row(y);
        for (int x = 0; x < width; ++x, out += 4) {
            const double d = (x - ox) * nx + (y - oy) * ny;
            if (d < fold) {
                const double shadow = std::clamp((fold - d) / shadowWidth, 0.0, 1.0);
                const int shade = Pixels::Weight(0.55 + 0.45 * shadow);
                Pixels::Shade(out, pictures.b.At(x, y), shade);
                continue;
            }
            const double back = d - fold;
            if (back < fold) {
                // The point of the page that the fold brought here.
                const int rx = static_cast<int>(Pixels::Round(x - 2 * back * nx));
                const int ry = static_cast<int>(Pixels::Round(y - 2 * back * ny));
                if (rx >= 0 && ry >= 0 && rx < width && ry < height) {
                    const int light = Pixels::Weight(0.75 + 0.25 * std::min(1.0, back / shadowWidth));
                    if (mirroredBack_) {
                        Pixels::Shade(out, pictures.a.At(rx, ry), light);
                    } else {
                        const std::uint8_t paper[4] = {236, 240, 242, 255};
                        Pixels::Shade(out, paper, light);
                    }
                    continue;
                }
            }
            Pixels::Copy(out, pictures.a.At(x, y));
        }
    }
}

}  // namespace Korvel::FF
