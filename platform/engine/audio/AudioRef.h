#pragma once

#include <engine/SampleInfo.h>

#include <cstdint>

namespace Korvel::Proc {

// A view of one buffer of samples; owns nothing. Planar buffers hold their
// planes one after another, each `size` bytes long.
struct AudioRef {
    // Sample values in each plane.
    std::int32_t sampleCount = 0;
    Conf::SampleInfo sampleInfo;
    void* data = nullptr;
    // Bytes of one plane, also the distance from one plane to the next.
    std::uint64_t size = 0;
};

// One input of MixAudio. `volumeFixed` is MixAudio's working slot.
struct Audio2Mix {
    union VolumeFixed {
        std::int16_t u8;
        std::int32_t s16;
        std::int64_t s32;
        double real;
    };

    AudioRef ref;
    double volume = 1.0;
    mutable VolumeFixed volumeFixed{};
};

struct AudioLevelInfo {
    // The largest absolute normalised sample value.
    double peak = 0;
    double rms = 0;
};

}  // namespace Korvel::Proc
