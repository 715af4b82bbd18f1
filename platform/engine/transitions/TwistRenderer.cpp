#include "engine/transitions/TwistRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace Korvel::FF {

namespace {

constexpr int kSteps = 1024;
constexpr double kPi = 3.14159265358979323846;
// How much of the progress separates the first strip from the last.
constexpr double kSpread = 0.6;

}  // namespace

TwistRenderer::TwistRenderer(double dx, double dy) {
    const double length = std::hypot(dx, dy);
    dx_ = dx / length;
    dy_ = dy / length;
}

void TwistRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    // Per step along the direction: 1 / |cos| of the strip's turn, whether
    // it shows B, and its shade.
    inverse_.resize(kSteps + 1);
    fromB_.resize(kSteps + 1);
    shade_.resize(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double turn = std::clamp(progress * (1 + kSpread) - t * kSpread, 0.0, 1.0) * kPi;
        const double c = std::abs(std::cos(turn));
        inverse_[i] = c > 1e-6 ? 1 / c : 1e6;
        fromB_[i] = turn > kPi / 2;
        // A strip seen edge-on is darker.
        shade_[i] = Pixels::Weight(0.5 + 0.5 * c);
    }
    // Extent of the frame along the direction and the middle line across it.
    const double w1 = width - 1.0;
    const double h1 = height - 1.0;
    const double corners[4] = {0, w1 * dx_, h1 * dy_, w1 * dx_ + h1 * dy_};
    const double low = *std::min_element(corners, corners + 4);
    const double high = *std::max_element(corners, corners + 4);
    const double span = std::max(1.0, high - low);
    const double px = -dy_;
    const double py = dx_;
    const double middle = (w1 * px + h1 * py) / 2;
    // The products with the column, worked out once a frame.
    alongX_.resize(static_cast<std::size_t>(width));
    acrossX_.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        alongX_[x] = x * dx_, acrossX_[x] = x * px;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pictures.out.Row(y);
        const double alongY = y * dy_;
        const double acrossY = y * py;
        for (int x = 0; x < width; ++x, out += 4) {
            const double along = (alongX_[x] + alongY - low) / span;
            const int step = std::clamp(static_cast<int>(along * kSteps + 0.5), 0, kSteps);
            const double across = acrossX_[x] + acrossY - middle;
            const double shift = across * (inverse_[step] - 1);
            const int sx = static_cast<int>(Pixels::Round(x + shift * px));
            const int sy = static_cast<int>(Pixels::Round(y + shift * py));
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
                Pixels::Black(out);
                continue;
            }
            const Picture& from = fromB_[step] ? pictures.b : pictures.a;
            Pixels::Shade(out, from.At(sx, sy), shade_[step]);
        }
    }
}

}  // namespace Korvel::FF
