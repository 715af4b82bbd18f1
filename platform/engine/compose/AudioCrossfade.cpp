#include "engine/compose/AudioCrossfade.h"

#include "engine/IDataAudio.h"
#include "engine/ProcException.h"
#include "engine/SampleInfo.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace Korvel::FF {

namespace {

// Fades `count` samples of `values` values each (the channels of a packed
// plane, 1 for a planar one): sample i is a * (1 - p) + b * p with
// p = first + step * i. Unsigned bytes are centred on 128.
template <class T>
void fade(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, int count, int values, double first,
          double step) {
    auto* o = reinterpret_cast<T*>(out);
    const auto* x = reinterpret_cast<const T*>(a);
    const auto* y = reinterpret_cast<const T*>(b);
    for (int i = 0; i < count; ++i) {
        const double p = std::clamp(first + step * i, 0.0, 1.0);
        for (int v = i * values; v < (i + 1) * values; ++v) {
            if constexpr (std::is_floating_point_v<T>) {
                o[v] = static_cast<T>(x[v] * (1 - p) + y[v] * p);
            } else {
                constexpr double centre = std::is_same_v<T, std::uint8_t> ? 128 : 0;
                const double mixed = std::round((x[v] - centre) * (1 - p) + (y[v] - centre) * p) + centre;
                o[v] = static_cast<T>(std::clamp(mixed, static_cast<double>(std::numeric_limits<T>::min()),
                                                 static_cast<double>(std::numeric_limits<T>::max())));
            }
        }
    }
}

void fadePlane(int format, std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, int count, int values,
               double first, double step) {
    switch (av_get_packed_sample_fmt(static_cast<AVSampleFormat>(format))) {
    case AV_SAMPLE_FMT_U8:
        return fade<std::uint8_t>(out, a, b, count, values, first, step);
    case AV_SAMPLE_FMT_S16:
        return fade<std::int16_t>(out, a, b, count, values, first, step);
    case AV_SAMPLE_FMT_S32:
        return fade<std::int32_t>(out, a, b, count, values, first, step);
    case AV_SAMPLE_FMT_FLT:
        return fade<float>(out, a, b, count, values, first, step);
    case AV_SAMPLE_FMT_DBL:
        return fade<double>(out, a, b, count, values, first, step);
    default:
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                          "Can not crossfade samples of format " + std::to_string(format));
    }
}

}  // namespace

boost::intrusive_ptr<Proc::IDataAudio> AudioCrossfade::ProcessLayers(
    const std::vector<boost::intrusive_ptr<Proc::IDataAudio>>& layers, long long time, long long duration) {
    if (layers.size() < 2)
        return layers.empty() ? nullptr : layers.back();
    const Proc::IDataAudio& a = *layers[layers.size() - 2];
    const Proc::IDataAudio& b = *layers.back();
    boost::intrusive_ptr<Proc::IDataAudio> out = output_.Get(a);
    const int count = a.GetSampleCount();
    const double first = progressAt(time);
    const double step = count > 0 ? (progressAt(time + duration) - first) / count : 0;
    Conf::SampleInfo info;
    info.Init(a.GetSampleFormat(), a.GetSampleRate(), a.GetChannelLayout());
    const int values = info.IsPlanar() ? 1 : std::max(1, info.Channels());
    for (int p = 0; p < a.GetPlaneCount(); ++p)
        fadePlane(a.GetSampleFormat(), out->GetData(p), a.GetData(p), b.GetData(p), count, values, first, step);
    return out;
}

}  // namespace Korvel::FF
