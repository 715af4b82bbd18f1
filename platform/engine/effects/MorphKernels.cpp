// The kernel that grows dark or light areas: erosion and dilation.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectErosion.h"
#include "engine/frames/TargetClones.h"

#include <vector>

namespace Korvel::FF {

using namespace Pixels;

namespace {

// Each colour of each pixel becomes the least (or, dilating, the greatest)
// of its square of side 2 * reach + 1, the picture's edge pixels repeated
// beyond it: `reach` passes of a 3 x 3 square, in one pass down the columns
// and one along the rows. Alpha stays.
template <bool DILATE>
inline __attribute__((always_inline)) void grow(const ConstBgraRows& in, const MutableBgraRows& out, int reach,
                                                Scratch& scratch) {
    auto pick = [](std::uint8_t a, std::uint8_t b) { return DILATE ? std::max(a, b) : std::min(a, b); };
    const int w = in.width;
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    // One row of the column pass, with `reach` copies of its edge pixels on
    // each side.
    scratch.pixels.resize(bytes + static_cast<std::size_t>(reach) * 8);
    std::uint8_t* row = scratch.pixels.data();
    std::uint8_t* middle = row + reach * 4;
    for (int y = 0; y < in.height; ++y) {
        std::memcpy(middle, At(in, 0, Clamp(y - reach, 0, in.height - 1)), bytes);
        for (int k = y - reach + 1; k <= y + reach; ++k) {
            const std::uint8_t* source = At(in, 0, Clamp(k, 0, in.height - 1));
            for (std::size_t i = 0; i < bytes; ++i)
                middle[i] = pick(middle[i], source[i]);
        }
        for (int k = 0; k < reach; ++k) {
            std::memcpy(row + k * 4, middle, 4);
            std::memcpy(middle + bytes + k * 4, middle + bytes - 4, 4);
        }
        std::uint8_t* t = At(out, 0, y);
        std::memcpy(t, row, bytes);
        for (int k = 1; k <= 2 * reach; ++k) {
            const std::uint8_t* source = row + k * 4;
            for (std::size_t i = 0; i < bytes; ++i)
                t[i] = pick(t[i], source[i]);
        }
        const std::uint8_t* p = At(in, 0, y);
        for (int x = 0; x < w; ++x)
            t[x * 4 + 3] = p[x * 4 + 3];
    }
}

KORVEL_TARGET_CLONES void erode(const ConstBgraRows& in, const MutableBgraRows& out, int reach, Scratch& scratch) {
    grow<false>(in, out, reach, scratch);
}
KORVEL_TARGET_CLONES void dilate(const ConstBgraRows& in, const MutableBgraRows& out, int reach, Scratch& scratch) {
    grow<true>(in, out, reach, scratch);
}

}  // namespace

void Render(const Proc::SettingsEffectErosion& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    // A pass per pixel of the radius, at most 64.
    const int reach = static_cast<int>(std::lround(Clamp(settings.radius * in.height, 0.0, 64.0)));
    if (settings.type == Proc::SettingsEffectErosion::DILATION)
        dilate(in, out, reach, scratch);
    else
        erode(in, out, reach, scratch);
}

}  // namespace Korvel::FF
