#pragma once

#include <engine/SampleInfo.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Converts an audio stream to one sample format, rate and channel layout.
class SettingsFilterAudioFormat : public SettingsOf<SettingsFilterAudioFormat> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterAudioFormat";

    Conf::SampleInfo output;
};

}  // namespace Korvel::Proc
