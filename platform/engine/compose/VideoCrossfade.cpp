#include "engine/compose/VideoCrossfade.h"

#include "engine/IDataVideo.h"
#include "engine/frames/TargetClones.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Korvel::FF {

namespace {

// out = (a * (256 - weight) + b * weight + 128) / 256 for `count` bytes; a
// null `b` counts as zeros. Weight 0 to 256.
KORVEL_TARGET_CLONES void crossfadeBytes(std::uint8_t* __restrict out, const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
                    int count, int weight) {
    // Every sum fits in 16 bits: 255 * 256 + 128 < 65536.
    const auto keep = static_cast<std::uint16_t>(256 - weight);
    const auto take = static_cast<std::uint16_t>(weight);
    if (!b) {
        for (int i = 0; i < count; ++i)
            out[i] = static_cast<std::uint8_t>((a[i] * keep + 128) >> 8);
        return;
    }
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * keep + b[i] * take + 128) >> 8);
}

}  // namespace

boost::intrusive_ptr<Proc::IDataVideo> VideoCrossfade::ProcessLayers(
    const std::vector<boost::intrusive_ptr<Proc::IDataVideo>>& layers, long long time, long long) {
    if (layers.size() < 2)
        return layers.empty() ? nullptr : layers.back();
    const boost::intrusive_ptr<Proc::IDataVideo>& outgoing = layers[layers.size() - 2];
    const boost::intrusive_ptr<Proc::IDataVideo>& incoming = layers.back();
    const int weight = static_cast<int>(std::lround(std::clamp(progressAt(time), 0.0, 1.0) * 256));
    if (weight == 0)
        return outgoing;
    if (weight == 256)
        return incoming;
    const boost::intrusive_ptr<Proc::IDataVideo> a = ToBgra(outgoing, false, scratchA_, converter_);
    const boost::intrusive_ptr<Proc::IDataVideo> b = ToBgra(incoming, false, scratchB_, converter_);
    const AVFrame& from = FrameOf(*a);
    const AVFrame& to = FrameOf(*b);
    FramePtr mixed = pool_.Get(from.width, from.height, from.sample_aspect_ratio);
    const int shared = std::min(from.width, to.width) * 4;
    const int rowBytes = from.width * 4;
    for (int y = 0; y < from.height; ++y) {
        std::uint8_t* out = mixed->data[0] + static_cast<std::ptrdiff_t>(y) * mixed->linesize[0];
        const std::uint8_t* rowA = from.data[0] + static_cast<std::ptrdiff_t>(y) * from.linesize[0];
        const std::uint8_t* rowB =
            y < to.height ? to.data[0] + static_cast<std::ptrdiff_t>(y) * to.linesize[0] : nullptr;
        const int common = rowB ? shared : 0;
        if (common > 0)
            crossfadeBytes(out, rowA, rowB, common, weight);
        if (common < rowBytes)
            crossfadeBytes(out + common, rowA + common, nullptr, rowBytes - common, weight);
    }
    return WrapLike(std::move(mixed), *outgoing);
}

}  // namespace Korvel::FF
