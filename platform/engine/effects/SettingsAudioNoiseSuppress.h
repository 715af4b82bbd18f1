#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Lowers steady noise by up to -level decibels; 0 leaves the sound alone.
class SettingsAudioNoiseSuppress : public SettingsOf<SettingsAudioNoiseSuppress> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioNoiseSuppress";

    int level = 0;
};

}  // namespace Korvel::Proc
