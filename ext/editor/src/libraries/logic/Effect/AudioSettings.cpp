#include "logic/Effect/AudioSettings.h"

#include "logic/Effect/SettingsBuilders.h"

#include <interface/Effect/AudioEcho.h>
#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/AudioMuffle.h>
#include <interface/Effect/AudioNoiseSuppress.h>
#include <interface/Effect/AudioPhone.h>
#include <interface/Effect/AudioPitch.h>
#include <interface/Effect/AudioRadio.h>
#include <interface/Effect/AudioReverberation.h>
#include <interface/Effect/AudioRobot.h>
#include <interface/Effect/AudioSettingsBuilders.h>
#include <interface/Effect/Id.h>

namespace Effect {

void AddAudioSettings(SettingsBuilders& builders) {
    namespace ImplNames = Korvel::Proc::ImplNames;
    builders.add(Id::AudioEqualizer, ImplNames::FFMPEG, built<AudioEqualizer>(&Build::settingsFor));
    builders.add(Id::Radio, ImplNames::FFMPEG, built<AudioRadio>(&Build::settingsFor));
    builders.add(Id::Echo, ImplNames::FFMPEG, built<AudioEcho>(&Build::settingsFor));
    builders.add(Id::Reverberation, ImplNames::FFMPEG, built<AudioReverberation>(&Build::settingsFor));
    builders.add(Id::Muffle, ImplNames::FFMPEG, built<AudioMuffle>(&Build::settingsFor));
    builders.add(Id::Phone, ImplNames::FFMPEG, built<AudioPhone>(&Build::settingsFor));
    builders.add(Id::Pitch, ImplNames::FFMPEG, built<AudioPitch>(&Build::settingsFor));
    builders.add(Id::Robot, ImplNames::FFMPEG, built<AudioRobot>(&Build::settingsFor));
    builders.add(Id::NoiseSuppress, ImplNames::SPEEX, built<AudioNoiseSuppress>(&Build::settingsFor));
}

}  // namespace Effect
