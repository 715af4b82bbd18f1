#pragma once

#include <engine/effects/SettingsAudioEcho.h>
#include <engine/effects/SettingsAudioEqualizer.h>
#include <engine/effects/SettingsAudioNoiseSuppress.h>
#include <engine/effects/SettingsAudioPitch.h>
#include <engine/effects/SettingsAudioRadio.h>
#include <engine/effects/SettingsAudioReverberation.h>
#include <engine/effects/SettingsAudioRobot.h>

namespace Effect {
class AudioEcho;
class AudioEqualizer;
class AudioMuffle;
class AudioNoiseSuppress;
class AudioPhone;
class AudioPitch;
class AudioRadio;
class AudioReverberation;
class AudioRobot;
}  // namespace Effect

// The engine settings of the audio effects.
namespace Effect::Build {

Korvel::Proc::SettingsAudioEqualizer settingsFor(const AudioEqualizer& effect);
Korvel::Proc::SettingsAudioRadio settingsFor(const AudioRadio& effect);
Korvel::Proc::SettingsAudioEcho settingsFor(const AudioEcho& effect);
Korvel::Proc::SettingsAudioReverberation settingsFor(const AudioReverberation& effect);
Korvel::Proc::SettingsAudioEqualizer settingsFor(const AudioMuffle& effect);
Korvel::Proc::SettingsAudioEqualizer settingsFor(const AudioPhone& effect);
Korvel::Proc::SettingsAudioPitch settingsFor(const AudioPitch& effect);
Korvel::Proc::SettingsAudioRobot settingsFor(const AudioRobot& effect);
Korvel::Proc::SettingsAudioNoiseSuppress settingsFor(const AudioNoiseSuppress& effect);

// The octave (base-2 logarithm, rounded half away from zero) of a
// frequency in hertz; a frequency of 0 or less is refused with a warning
// and taken as 1 Hz, below every band.
int octaveOf(int frequency);

}  // namespace Effect::Build
