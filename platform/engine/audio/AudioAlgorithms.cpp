#include "engine/audio/AudioAlgorithms.h"

#include <basekit/Exception.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace Korvel::Proc {

// What the algorithms need of one sample type: its fixed-point volume, its
// accumulator and its normalisation.
template <class T>
struct SampleTraits;

template <>
struct SampleTraits<unsigned char> {
    using Fixed = std::int16_t;
    static Fixed& Slot(Audio2Mix::VolumeFixed& v) { return v.u8; }
    static double Normalise(unsigned char s) { return (static_cast<int>(s) - 128) / 128.0; }
    static std::int16_t Term(unsigned char s, Fixed v) {
        return static_cast<std::int16_t>(((static_cast<int>(s) - 128) * v + 128) >> 8);
    }
    static unsigned char Limit(std::int16_t acc) { return static_cast<unsigned char>(std::clamp<int>(acc, 0, 255)); }
};

template <class T, class Wide, class FixedT, FixedT Audio2Mix::VolumeFixed::*member>
struct SignedTraits {
    using Fixed = FixedT;
    static Fixed& Slot(Audio2Mix::VolumeFixed& v) { return v.*member; }
    static double Normalise(T s) { return static_cast<double>(s) / std::numeric_limits<T>::max(); }
    static Wide Term(T s, Fixed v) { return (static_cast<Wide>(s) * v + 128) >> 8; }
    static T Limit(Wide acc) {
        return static_cast<T>(std::clamp<Wide>(acc, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
};

template <>
struct SampleTraits<short> : SignedTraits<short, std::int32_t, std::int32_t, &Audio2Mix::VolumeFixed::s16> {};
template <>
struct SampleTraits<int> : SignedTraits<int, std::int64_t, std::int64_t, &Audio2Mix::VolumeFixed::s32> {};

template <class T>
struct RealTraits {
    using Fixed = double;
    static Fixed& Slot(Audio2Mix::VolumeFixed& v) { return v.real; }
    static double Normalise(T s) { return s; }
    static double Term(T s, double v) { return static_cast<double>(s) * v; }
    static T Limit(double acc) { return std::clamp<T>(static_cast<T>(acc), T(-1), T(1)); }
};

template <>
struct SampleTraits<float> : RealTraits<float> {};
template <>
struct SampleTraits<double> : RealTraits<double> {};

namespace {

template <class T>
constexpr bool isReal = std::is_floating_point_v<T>;

template <class T>
typename SampleTraits<T>::Fixed fixedVolume(double volume) {
    if constexpr (isReal<T>)
        return volume;
    else
        return static_cast<typename SampleTraits<T>::Fixed>(static_cast<long long>(volume * 256 + 0.5));
}

// The accumulator a sum of terms starts from.
template <class T>
auto zeroAccumulator() {
    using Acc = decltype(SampleTraits<T>::Term(T{}, typename SampleTraits<T>::Fixed{}));
    return Acc{};
}

int planeCount(const AudioRef& ref) { return ref.sampleInfo.IsPlanar() ? ref.sampleInfo.Channels() : 1; }

// Samples of the output that one call processes.
std::size_t processedSamples(const AudioRef& output, std::size_t width) {
    return static_cast<std::size_t>(output.size * planeCount(output) / width);
}

template <class T>
T* samples(const AudioRef& ref) {
    return static_cast<T*>(ref.data);
}

[[noreturn]] void unsupported(const char* function) {
    KORVEL_THROW(Korvel::Exception(), std::string(function) + " doesn't support this sample format");
}

// Calls f with a value of the sample type of `info`.
template <class F>
void withType(const Conf::SampleInfo& info, const char* function, F&& f) {
    switch (info.SampleType()) {
        case Conf::SF_U8P: return f((unsigned char)0);
        case Conf::SF_S16P: return f((short)0);
        case Conf::SF_S32P: return f(0);
        case Conf::SF_FLTP: return f(0.0f);
        case Conf::SF_DBLP: return f(0.0);
        default: unsupported(function);
    }
}

}  // namespace

template <class T>
void MixAudio(const AudioRef& output, const std::vector<Audio2Mix>& inputs) {
    using Traits = SampleTraits<T>;
    for (const Audio2Mix& input : inputs)
        Traits::Slot(input.volumeFixed) = fixedVolume<T>(input.volume);
    const std::size_t count = processedSamples(output, sizeof(T));
    T* out = samples<T>(output);
    for (std::size_t i = 0; i < count; ++i) {
        auto acc = zeroAccumulator<T>();
        if constexpr (std::is_same_v<T, unsigned char>)
            acc = 128;
        for (const Audio2Mix& input : inputs)
            acc = static_cast<decltype(acc)>(acc + Traits::Term(samples<T>(input.ref)[i], Traits::Slot(input.volumeFixed)));
        out[i] = Traits::Limit(acc);
    }
}

void MixAudio(const AudioRef& output, const std::vector<Audio2Mix>& inputs) {
    if (inputs.empty())
        return;
    withType(inputs.front().ref.sampleInfo, "MixAudio", [&](auto sample) { MixAudio<decltype(sample)>(output, inputs); });
}

void VolumizeAudio(const AudioRef& output, const AudioRef& input, double volume) {
    withType(input.sampleInfo, "VolumizeAudio", [&](auto sample) {
        using T = decltype(sample);
        using Traits = SampleTraits<T>;
        const auto v = fixedVolume<T>(volume);
        const std::size_t count = processedSamples(output, sizeof(T));
        const T* in = samples<T>(input);
        T* out = samples<T>(output);
        for (std::size_t i = 0; i < count; ++i) {
            auto term = Traits::Term(in[i], v);
            if constexpr (std::is_same_v<T, unsigned char>)
                term = static_cast<std::int16_t>(term + 128);
            out[i] = Traits::Limit(term);
        }
    });
}

void ClipAudio(const AudioRef& output, const AudioRef& input) {
    withType(input.sampleInfo, "ClipAudio", [&](auto sample) {
        using T = decltype(sample);
        const std::size_t count = processedSamples(output, sizeof(T));
        const T* in = samples<T>(input);
        T* out = samples<T>(output);
        for (std::size_t i = 0; i < count; ++i) {
            if constexpr (isReal<T>)
                out[i] = std::clamp<T>(in[i], T(-1), T(1));
            else
                out[i] = in[i];
        }
    });
}

template <class Traits, class T>
AudioLevelInfo EstimateLevel(const AudioRef& buffer) {
    AudioLevelInfo level;
    const int planes = planeCount(buffer);
    double sum = 0;
    for (int p = 0; p < planes; ++p) {
        const T* plane = reinterpret_cast<const T*>(static_cast<const std::uint8_t*>(buffer.data) + p * buffer.size);
        for (std::int32_t i = 0; i < buffer.sampleCount; ++i) {
            const double x = Traits::Normalise(plane[i]);
            level.peak = std::max(level.peak, std::abs(x));
            sum += x * x;
        }
    }
    const std::int32_t n = planes * buffer.sampleCount;
    level.rms = n >= 1 ? std::sqrt(sum / n) : 0;
    return level;
}

AudioLevelInfo EstimateLevel(const AudioRef& buffer) {
    AudioLevelInfo level;
    withType(buffer.sampleInfo, "EstimateLevel", [&](auto sample) {
        using T = decltype(sample);
        level = EstimateLevel<SampleTraits<T>, T>(buffer);
    });
    return level;
}

}  // namespace Korvel::Proc
