#include "engine/effects/VolumeEnvelope.h"

#include "engine/ProcException.h"
#include "engine/frames/DataAudioFF.h"

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Korvel::FF {

namespace {

// Scales `count` samples of type T, `step` apart, by the gains. Unsigned
// bytes are centred on 128.
template <class T>
void scale(std::uint8_t* bytes, int count, int step, const std::vector<double>& gains) {
    for (int i = 0; i < count; ++i) {
        T value;
        std::uint8_t* at = bytes + static_cast<std::ptrdiff_t>(i) * step * static_cast<int>(sizeof(T));
        std::memcpy(&value, at, sizeof(T));
        if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(value * gains[i]);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
            value = static_cast<T>(std::clamp(std::lround((value - 128) * gains[i]) + 128, 0L, 255L));
        } else {
            const double scaled = std::round(static_cast<double>(value) * gains[i]);
            value = static_cast<T>(std::clamp(scaled, static_cast<double>(std::numeric_limits<T>::min()),
                                              static_cast<double>(std::numeric_limits<T>::max())));
        }
        std::memcpy(at, &value, sizeof(T));
    }
}

void scalePlane(AVSampleFormat format, std::uint8_t* bytes, int count, int step, const std::vector<double>& gains) {
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8:
        return scale<std::uint8_t>(bytes, count, step, gains);
    case AV_SAMPLE_FMT_S16:
        return scale<std::int16_t>(bytes, count, step, gains);
    case AV_SAMPLE_FMT_S32:
        return scale<std::int32_t>(bytes, count, step, gains);
    case AV_SAMPLE_FMT_S64:
        return scale<std::int64_t>(bytes, count, step, gains);
    case AV_SAMPLE_FMT_FLT:
        return scale<float>(bytes, count, step, gains);
    case AV_SAMPLE_FMT_DBL:
        return scale<double>(bytes, count, step, gains);
    default:
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                          "Can not change the volume of samples of format " + std::to_string(format));
    }
}

}  // namespace

void VolumeEnvelope::Process(boost::intrusive_ptr<Proc::IDataAudio>& block) {
    if (!block)
        return;
    const auto* data = dynamic_cast<const Proc::DataAudioFF*>(block.get());
    if (!data)
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN, "Can not process samples of another engine");
    const AVFrame& frame = data->GetAVFrame();
    const int count = block->GetSampleCount();
    const int rate = block->GetSampleRate();
    if (count <= 0 || rate <= 0)
        return;
    gains_.resize(static_cast<std::size_t>(count));
    bool unity = true;
    for (int i = 0; i < count; ++i) {
        const double gain = progressAt(block->GetTime() + av_rescale(i, AV_TIME_BASE, rate));
        gains_[i] = std::isnan(gain) ? 1.0 : std::max(gain, 0.0);
        unity = unity && gains_[i] == 1.0;
    }
    if (unity)
        return;
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const int channels = frame.ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    // Only reads the frame's buffer references.
    if (!av_frame_is_writable(const_cast<AVFrame*>(&frame)))
        block = block->Copy(1);
    for (int plane = 0; plane < block->GetPlaneCount(); ++plane) {
        std::uint8_t* bytes = block->GetData(plane);
        if (planar) {
            scalePlane(format, bytes, count, 1, gains_);
            continue;
        }
        for (int channel = 0; channel < channels; ++channel)
            scalePlane(format, bytes + channel * av_get_bytes_per_sample(format), count, channels, gains_);
    }
}

}  // namespace Korvel::FF
