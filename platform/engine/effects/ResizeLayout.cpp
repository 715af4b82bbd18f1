#include "engine/effects/ResizeLayout.h"

#include "engine/effects/SettingsResizer.h"

#include <algorithm>
#include <cmath>

namespace Korvel::FF {

namespace {

int atLeastOne(double value) { return std::max(1, static_cast<int>(std::lround(value))); }

double aspectOf(std::uint32_t num, std::uint32_t den) {
    return num > 0 && den > 0 ? static_cast<double>(num) / den : 1.0;
}

}  // namespace

ResizeLayout LayoutOf(const Proc::SettingsResizer& settings, const Conf::FrameInfo& input) {
    using S = Proc::SettingsResizer;
    const int width = static_cast<int>(input.width);
    const int height = static_cast<int>(input.height);
    ResizeLayout layout;
    layout.output = input;
    layout.source = {0, 0, width, height};
    layout.target = layout.source;
    const Conf::FrameInfo& frame = settings.frameInfo;
    if (settings.resizeKind == S::KIND_NONE || width <= 0 || height <= 0 || frame.width == 0 || frame.height == 0)
        return layout;

    // Sizes in display units: a pixel is `aspect` wide and 1 high.
    const double inAspect = aspectOf(input.aspectNum, input.aspectDen);
    const double outAspect = aspectOf(frame.aspectNum, frame.aspectDen);
    const double pictureWidth = width * inAspect;
    const double boxWidth = frame.width * outAspect;
    const double inside = std::min(boxWidth / pictureWidth, frame.height / static_cast<double>(height));
    const double cover = std::max(boxWidth / pictureWidth, frame.height / static_cast<double>(height));

    layout.output = frame;
    const int outWidth = static_cast<int>(frame.width);
    const int outHeight = static_cast<int>(frame.height);
    switch (settings.fitMode) {
    case S::FIT_STRETCH:
        layout.target = {0, 0, outWidth, outHeight};
        break;
    case S::FIT_INSIDE:
    case S::FIT_SHRINK: {
        const double scale = settings.fitMode == S::FIT_SHRINK ? std::min(inside, 1.0) : inside;
        layout.output.width = static_cast<std::uint32_t>(atLeastOne(pictureWidth * scale / outAspect));
        layout.output.height = static_cast<std::uint32_t>(atLeastOne(height * scale));
        layout.target = {0, 0, static_cast<int>(layout.output.width), static_cast<int>(layout.output.height)};
        break;
    }
    case S::FIT_CROP: {
        const int shownWidth = std::min(width, atLeastOne(boxWidth / cover / inAspect));
        const int shownHeight = std::min(height, atLeastOne(frame.height / cover));
        layout.source = {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
        layout.target = {0, 0, outWidth, outHeight};
        break;
    }
    default: {
        const int pictureOutWidth = std::min(outWidth, atLeastOne(pictureWidth * inside / outAspect));
        const int pictureOutHeight = std::min(outHeight, atLeastOne(height * inside));
        layout.target = {(outWidth - pictureOutWidth) / 2, (outHeight - pictureOutHeight) / 2, pictureOutWidth,
                         pictureOutHeight};
        break;
    }
    }
    return layout;
}

}  // namespace Korvel::FF
