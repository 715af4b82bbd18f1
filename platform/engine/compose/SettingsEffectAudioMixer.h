#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Mapped on an audio smart map, sums every active layer at full level,
// limited to the range of the sample format.
class SettingsEffectAudioMixer : public SettingsOf<SettingsEffectAudioMixer> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectAudioMixer";
};

}  // namespace Korvel::Proc
