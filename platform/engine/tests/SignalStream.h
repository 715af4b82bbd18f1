#pragma once

#include <engine/IStreamAudio.h>
#include <engine/SampleInfo.h>

#include <functional>

namespace EngineTest {

// An audio stream of a computed signal: sample i of channel c is
// value(c, i), from -1 to 1, in blocks of `block` samples, for the samples
// that start before `duration` (microseconds). Seeks go to the sample that
// holds the time.
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> SignalStream(const Korvel::Conf::SampleInfo& info, long long duration,
                                                              std::function<double(int, long long)> value,
                                                              int block = 1000);

// A constant level on every channel.
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> LevelStream(const Korvel::Conf::SampleInfo& info, long long duration,
                                                             double level, int block = 1000);

}  // namespace EngineTest
