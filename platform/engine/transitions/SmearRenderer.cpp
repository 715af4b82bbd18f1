#include "engine/transitions/SmearRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"
#include "engine/transitions/Sampling.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Korvel::FF {

namespace {

// a / b rounded down, for b > 0.
int floorDivided(int a, int b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }

}  // namespace

SmearRenderer::SmearRenderer(int dx, int dy, Length length)
    : dx_(std::clamp(dx, -1, 1)), dy_(std::clamp(dy, -1, 1)), length_(std::move(length)) {}

void SmearRenderer::DrawRows(const TransitionPictures& pictures, double progress, int first, int end) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    const double eased = Pixels::SmoothStep(progress);
    const int weight = Pixels::Weight(eased);
    // The streaks the canvas crosses.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int x : {0, width - 1})
        for (int y : {0, height - 1}) {
            lowest = std::min(lowest, -dy_ * x + dx_ * y);
            highest = std::max(highest, -dy_ * x + dx_ * y);
        }
    firstStreak_ = floorDivided(lowest, kStreak);
    streaks_.resize(static_cast<std::size_t>(floorDivided(highest, kStreak) + 1 - firstStreak_));
    // Offsets held so that every point fits 16.16.
    const double reach = std::max(0, 32767 - std::max(width, height));
    auto fixed = [reach](double v) { return static_cast<int>(Pixels::Round(std::clamp(v, -reach, reach) * 65536)); };
    for (std::size_t i = 0; i < streaks_.size(); ++i) {
        const double length = length_(firstStreak_ + static_cast<int>(i), height);
        streaks_[i] = {fixed(-dx_ * length * eased), fixed(-dy_ * length * eased), fixed(dx_ * length * (1 - eased)),
                       fixed(dy_ * length * (1 - eased))};
    }
    const Pixels::Sampler samplerA(pictures.a);
    const Pixels::Sampler samplerB(pictures.b);
    // How the place across changes from a pixel to the next in a row.
    const int along = -dy_;
    for (int y = first; y < end; ++y) {
        std::uint8_t* out = pictures.out.Row(y);
        for (int x = 0; x < width;) {
            const int across = along * x + dx_ * y;
            const int n = floorDivided(across, kStreak);
            const int within = across - n * kStreak;
            // The pixels until the place across leaves the streak.
            const int run = std::min(width - x, along > 0 ? kStreak - within : along < 0 ? within + 1 : width);
            const Offsets& o = streaks_[static_cast<std::size_t>(n - firstStreak_)];
            samplerA.MixedShifted(samplerB, x, y, o.ax, o.ay, o.bx, o.by, weight, run, out + x * 4);
            x += run;
        }
    }
}

}  // namespace Korvel::FF
