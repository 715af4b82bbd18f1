#include "engine/effects/Reorient.h"

#include "engine/IDataVideo.h"
#include "engine/effects/SettingsEffectFlip.h"
#include "engine/effects/SettingsEffectTranspose.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace Korvel::FF {

namespace {

// Where the output pixel (x, y) comes from: the source pixel
// (ax * x + bx * y + cx, ay * x + by * y + cy).
struct PixelMap {
    int ax, bx, cx;
    int ay, by, cy;
    bool swapsSides;

    bool IsIdentity() const { return ax == 1 && bx == 0 && cx == 0 && ay == 0 && by == 1 && cy == 0; }
};

PixelMap mapOf(const Proc::SettingsEffectFlip& flip, int width, int height) {
    return {flip.horizontal ? -1 : 1, 0, flip.horizontal ? width - 1 : 0,
            0, flip.vertical ? -1 : 1, flip.vertical ? height - 1 : 0,
            false};
}

// A clockwise turn.
PixelMap mapOf(const Proc::SettingsEffectTranspose& transpose, int width, int height) {
    switch (((transpose.angle % 360) + 360) % 360) {
    case 90:
        return {0, 1, 0, -1, 0, height - 1, true};
    case 180:
        return {-1, 0, width - 1, 0, -1, height - 1, false};
    case 270:
        return {0, -1, width - 1, 1, 0, 0, true};
    default:
        return {1, 0, 0, 0, 1, 0, false};
    }
}

void remap(const AVFrame& source, AVFrame& target, const PixelMap& map) {
    for (int y = 0; y < target.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(target.data[0] + static_cast<std::ptrdiff_t>(y) * target.linesize[0]);
        int sx = map.bx * y + map.cx;
        int sy = map.by * y + map.cy;
        for (int x = 0; x < target.width; ++x, sx += map.ax, sy += map.ay) {
            std::memcpy(row + x, source.data[0] + static_cast<std::ptrdiff_t>(sy) * source.linesize[0] + sx * 4, 4);
        }
    }
}

}  // namespace

template <class S>
void Reorient<S>::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame)
        return;
    boost::intrusive_ptr<Proc::IDataVideo> bgra = ToBgra(frame, false, pool_, converter_);
    const AVFrame& source = FrameOf(*bgra);
    const PixelMap map = mapOf(this->settings_, source.width, source.height);
    if (map.IsIdentity()) {
        frame = std::move(bgra);
        return;
    }
    AVRational aspect = source.sample_aspect_ratio;
    if (map.swapsSides && aspect.num > 0)
        std::swap(aspect.num, aspect.den);
    FramePtr target = map.swapsSides ? pool_.Get(source.height, source.width, aspect)
                                     : pool_.Get(source.width, source.height, aspect);
    remap(source, *target, map);
    frame = WrapLike(std::move(target), *bgra);
}

template <class S>
Conf::FrameInfo Reorient<S>::GetOutputFrameInfo(const Conf::FrameInfo& input) const {
    if (!mapOf(this->settings_, 1, 1).swapsSides)
        return input;
    return {input.height, input.width, input.aspectDen, input.aspectNum};
}

template class Reorient<Proc::SettingsEffectFlip>;
template class Reorient<Proc::SettingsEffectTranspose>;

}  // namespace Korvel::FF
