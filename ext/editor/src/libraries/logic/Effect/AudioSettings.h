#pragma once

namespace Effect {

class SettingsBuilders;

// The rows of the audio effects: FFMPEG, noise suppression SPEEX.
void AddAudioSettings(SettingsBuilders& builders);

}  // namespace Effect
