#pragma once

#include <engine/SampleInfo.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Converts an audio stream to one sample description: sample format, rate
// and channel layout.
class SettingsFilterAudioFormat : public SettingsOf<SettingsFilterAudioFormat> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterAudioFormat";

    explicit SettingsFilterAudioFormat(const Conf::SampleInfo& output) : output(output) {}

    Conf::SampleInfo output;
};

}  // namespace Korvel::Proc
