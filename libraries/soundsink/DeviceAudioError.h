#pragma once

#include <soundsink/SoundSinkExport.h>

#include <playbackcore/PlayerException.h>

namespace Korvel::Player {

// An audio output could not be made.
class SOUNDSINK_EXPORT DeviceAudioError : public PlayerException {};

}  // namespace Korvel::Player
