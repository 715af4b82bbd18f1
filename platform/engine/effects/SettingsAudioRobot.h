#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A robot's voice: the phases of the spectrum flattened, `level` (0 to 1)
// of it mixed with the sound, the frequencies shifted by `pitch`.
class SettingsAudioRobot : public SettingsOf<SettingsAudioRobot> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioRobot";

    double level = 1.0;
    double pitch = 1.0;
};

}  // namespace Korvel::Proc
