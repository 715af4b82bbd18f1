// The kernel that brings out detail: sharpen.
#include "engine/effects/PixelKernels.h"
#include "engine/effects/PixelMath.h"
#include "engine/effects/SettingsEffectSharpen.h"
#include "engine/frames/TargetClones.h"

#include <vector>

namespace Korvel::FF {

using namespace Pixels;

namespace {

// An unsharp mask on brightness: each pixel's brightness less its blur
// (weights 1 4 6 4 1 each way, the edge pixels repeated beyond the
// picture), times `amount` in 65536ths, is added to each of its colours.
// The sharpened brightness stays within what 8-bit studio-range video
// carries: 19 below black to 23 above white on this scale.
KORVEL_TARGET_CLONES void unsharp(const ConstBgraRows& in, const MutableBgraRows& out, int amount, Scratch& scratch) {
    const int w = in.width, h = in.height;
    const std::size_t size = static_cast<std::size_t>(w) * h;
    // The brightness, and its blur across the rows.
    scratch.pixels.resize(size);
    scratch.narrowSums.resize(size);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = At(in, 0, y);
        std::uint8_t* light = scratch.pixels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            light[x] = static_cast<std::uint8_t>((p[x * 4] * 29 + p[x * 4 + 1] * 150 + p[x * 4 + 2] * 77 + 128) >> 8);
        std::uint16_t* across = scratch.narrowSums.data() + static_cast<std::size_t>(y) * w;
        auto at = [&](int x) { return light[Clamp(x, 0, w - 1)]; };
        for (int x = 0; x < std::min(2, w); ++x)
            across[x] = static_cast<std::uint16_t>(at(x - 2) + 4 * at(x - 1) + 6 * at(x) + 4 * at(x + 1) + at(x + 2));
        for (int x = 2; x < w - 2; ++x)
            across[x] = static_cast<std::uint16_t>(light[x - 2] + 4 * light[x - 1] + 6 * light[x] + 4 * light[x + 1] +
                                                   light[x + 2]);
        for (int x = std::max(2, w - 2); x < w; ++x)
            across[x] = static_cast<std::uint16_t>(at(x - 2) + 4 * at(x - 1) + 6 * at(x) + 4 * at(x + 1) + at(x + 2));
    }
    std::vector<int> change(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* rows[5];
        for (int k = 0; k < 5; ++k)
            rows[k] = scratch.narrowSums.data() + static_cast<std::size_t>(Clamp(y + k - 2, 0, h - 1)) * w;
        const std::uint8_t* light = scratch.pixels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const int blur = (rows[0][x] + 4 * rows[1][x] + 6 * rows[2][x] + 4 * rows[3][x] + rows[4][x] + 128) >> 8;
            change[x] = std::min(std::max(((light[x] - blur) * amount) >> 16, -19 - light[x]), 278 - light[x]);
        }
        const std::uint8_t* p = At(in, 0, y);
        std::uint8_t* t = At(out, 0, y);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                t[x * 4 + c] = static_cast<std::uint8_t>(std::min(std::max(p[x * 4 + c] + change[x], 0), 255));
            t[x * 4 + 3] = p[x * 4 + 3];
        }
    }
}

}  // namespace

void Render(const Proc::SettingsEffectSharpen& settings, const ConstBgraRows& in, const MutableBgraRows& out,
            const Moment&, Scratch& scratch) {
    const int amount = static_cast<int>(Clamp(settings.level, 0.0, 1.0) * 3 * 65536);
    unsharp(in, out, amount, scratch);
}

}  // namespace Korvel::FF
