#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Multiplies each audio sample by the effect's progress at the sample's own
// time (below 0 counts as 0): the progress mapping is the gain.
class SettingsEffectAudioVolumeEnvelope : public SettingsOf<SettingsEffectAudioVolumeEnvelope> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectAudioVolumeEnvelope";
};

}  // namespace Korvel::Proc
