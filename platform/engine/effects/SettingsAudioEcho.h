#pragma once

#include <engine/Settings.h>

#include <vector>

namespace Korvel::Proc {

// Repeats of the sound, each after its delay and quieter by its decay.
class SettingsAudioEcho : public SettingsOf<SettingsAudioEcho> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioEcho";

    struct Echo {
        int delay = 0;       // milliseconds
        double decay = 0.5;  // 0 to 1
    };

    std::vector<Echo> echoes;
    double gainIn = 1.0;
    double gainOut = 1.0;
};

}  // namespace Korvel::Proc
