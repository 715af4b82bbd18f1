#pragma once

#include <engine/Settings.h>

#include <vector>

namespace Korvel::Proc {

// Voices added to the sound, each delayed, quieter, and swaying in delay by
// `depth` milliseconds `speed` times a second.
class SettingsAudioReverberation : public SettingsOf<SettingsAudioReverberation> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioReverberation";

    struct Voice {
        int delay = 0;  // milliseconds
        double decay = 0;
        double speed = 1;  // hertz
        double depth = 0;  // milliseconds
    };

    std::vector<Voice> voices;
    double gainIn = 1.0;
    double gainOut = 1.0;
};

}  // namespace Korvel::Proc
