#pragma once

#include <string>

namespace Korvel::Proc {
class SettingsAudioEcho;
class SettingsAudioEqualizer;
class SettingsAudioNoiseSuppress;
class SettingsAudioPitch;
class SettingsAudioRadio;
class SettingsAudioReverberation;
class SettingsAudioRobot;
}  // namespace Korvel::Proc

namespace Korvel::FF {

// What the audio chains are run on: samples per second and the channel
// layout's name.
struct AudioFormat {
    int rate = 0;
    std::string layout;
};

// The libavfilter chains of the audio effects. Values out of the filters'
// ranges are brought into them; a setting that changes nothing gives "anull".
std::string AudioDescription(const Proc::SettingsAudioEqualizer& settings, const AudioFormat& format);
std::string AudioDescription(const Proc::SettingsAudioRadio& settings, const AudioFormat& format);
std::string AudioDescription(const Proc::SettingsAudioEcho& settings, const AudioFormat& format);
std::string AudioDescription(const Proc::SettingsAudioReverberation& settings, const AudioFormat& format);
std::string AudioDescription(const Proc::SettingsAudioPitch& settings, const AudioFormat& format);
std::string AudioDescription(const Proc::SettingsAudioRobot& settings, const AudioFormat& format);
std::string AudioDescription(const Proc::SettingsAudioNoiseSuppress& settings, const AudioFormat& format);

}  // namespace Korvel::FF
