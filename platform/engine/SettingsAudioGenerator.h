#pragma once

#include <engine/ChannelLayout.h>
#include <engine/SampleFormats.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Silence of a duration in one sample description, made by the filter
// factory's CreateAudioGenerator, in blocks of `blockLength` samples (the
// last one shorter). Its times run from `startTime`.
class SettingsAudioGenerator : public SettingsOf<SettingsAudioGenerator> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioGenerator";

    SettingsAudioGenerator() = default;
    SettingsAudioGenerator(long long duration, int blockLength, long long startTime, int sampleRate, int sampleFormat,
                           int channelLayout)
        : duration(duration),
          blockLength(blockLength),
          startTime(startTime),
          sampleRate(sampleRate),
          sampleFormat(sampleFormat),
          channelLayout(channelLayout) {}

    // Microseconds.
    long long duration = 0;
    // Samples.
    int blockLength = 1024;
    // The time of the first sample, microseconds.
    long long startTime = 0;
    int sampleRate = 44100;
    // A Korvel::Conf::SampleFormats code.
    int sampleFormat = Conf::SF_S16;
    // A Korvel::Conf::ChannelLayout code.
    int channelLayout = Conf::CL_STEREO;
};

}  // namespace Korvel::Proc
