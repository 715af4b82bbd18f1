#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Shifts every frequency by a factor, keeping the tempo.
class SettingsAudioPitch : public SettingsOf<SettingsAudioPitch> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioPitch";

    double pitch = 1.0;
};

}  // namespace Korvel::Proc
