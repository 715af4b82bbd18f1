#pragma once

#include <engine/effects/SettingsAudioEqualizer.h>

namespace Korvel::Proc {

// A radio's sound: an equalizer's bands with hiss and crackle mixed in.
class SettingsAudioRadio : public SettingsOf<SettingsAudioRadio> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioRadio";

    SettingsAudioEqualizer equalizer;
    // Crackles per second.
    int crackle = 8;
    // Amplitude of the hiss, 0 to 1 of full scale.
    double noise = 0.05;
};

}  // namespace Korvel::Proc
