#pragma once

#include <soundsink/SoundSinkExport.h>

namespace Korvel::Player {

// The time (µs) of `samples` at `rate`: samples / rate * 1,000,000 in
// double precision, truncated.
SOUNDSINK_EXPORT long long SampleToTime(unsigned int samples, unsigned int rate);
// samples * 1,000,000 / rate, not rounded.
SOUNDSINK_EXPORT double SampleToTimeF(unsigned int samples, unsigned int rate);

}  // namespace Korvel::Player
