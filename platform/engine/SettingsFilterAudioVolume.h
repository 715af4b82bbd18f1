#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Scales the samples of an audio stream, limited to full scale. With
// `normalize` the stream's peak is first brought to full scale: the gain is
// `volume` divided by the largest absolute sample of the whole stream (a
// silent stream keeps the gain `volume`).
class SettingsFilterAudioVolume : public SettingsOf<SettingsFilterAudioVolume> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterAudioVolume";

    // 1 keeps the level.
    double volume = 1.0;
    bool normalize = false;
};

}  // namespace Korvel::Proc
