#include "glvideoview/ImageRect.h"

#include <QtCore/QSize>

#include <algorithm>

namespace Korvel::Player {

const std::map<AspectRatioMode, double> AspectRatios = {
    {AspectNative, 0.0}, {Aspect4x3, 4.0 / 3.0}, {Aspect16x9, 16.0 / 9.0}, {Aspect185, 1.85}, {Aspect235, 2.35}};

ImageMargins ComputeImageRect(ViewResizeMode mode, AspectRatioMode aspect, const Conf::FrameInfo& info,
                              const QSize& size) {
    const long long W = size.width();
    const long long H = size.height();
    double w = info.width;
    double h = info.height;
    const double a = info.aspectNum;
    const double b = info.aspectDen;
    if (aspect != AspectNative) {
        const double ratio = AspectRatios.at(aspect);
        if (w > h)
            h = static_cast<long long>(w / ratio);
        else
            w = static_cast<long long>(h * ratio);
    }

    long long horizontal = 0;
    long long vertical = 0;
    bool placed = false;
    if (mode == ResizeNative || mode == ResizeHalf || mode == ResizeDouble) {
        const double scale = mode == ResizeNative ? 1.0 : mode == ResizeHalf ? 0.5 : 2.0;
        const auto iw = static_cast<long long>(std::min(1.0, a / b) * w * scale);
        const auto ih = static_cast<long long>(scale * h * (a / b < 1 ? 1.0 : b / a));
        if (static_cast<unsigned long long>(W) >= static_cast<unsigned long long>(iw) &&
            static_cast<unsigned long long>(H) >= static_cast<unsigned long long>(ih)) {
            horizontal = W - iw;
            vertical = H - ih;
            placed = true;
        }
    } else if (mode == ResizeStretch) {
        placed = true;
    }
    if (!placed && w > 0 && h > 0 && H > 0) {
        const double r = (a * w) / (b * h);
        const bool narrower = r <= static_cast<double>(W) / static_cast<double>(H);
        // Fit keeps the whole picture inside; fill covers the window.
        if (narrower == (mode != ResizeFill))
            horizontal = W - static_cast<long long>(r * static_cast<double>(H));
        else
            vertical = H - static_cast<long long>(static_cast<double>(W) / r);
    }
    ImageMargins margins;
    margins.left = static_cast<int>(horizontal / 2);
    margins.right = static_cast<int>(horizontal - horizontal / 2);
    margins.top = static_cast<int>(vertical / 2);
    margins.bottom = static_cast<int>(vertical - vertical / 2);
    return margins;
}

}  // namespace Korvel::Player
