#pragma once

#include <engine/Settings.h>

#include <vector>

namespace Korvel::Proc {

// Raises or lowers the sound round each band's centre frequency, one octave
// wide.
class SettingsAudioEqualizer : public SettingsOf<SettingsAudioEqualizer> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioEqualizer";

    struct BandEq {
        int frequency = 0;  // hertz
        double gain = 0;    // decibels
    };

    std::vector<BandEq> bands;
};

}  // namespace Korvel::Proc
