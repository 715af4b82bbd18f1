#include "soundsink/AudioOutputDevice.h"

#include "soundsink/AudioRendererSDL.h"

namespace Korvel::Player {

AudioOutputDevice::AudioOutputDevice() : renderer_(new AudioRendererSDL) {}

AudioOutputDevice::~AudioOutputDevice() = default;

boost::intrusive_ptr<IAudioRendererControl> AudioOutputDevice::GetControl() { return renderer_.get(); }

boost::intrusive_ptr<IAudioRenderer> AudioOutputDevice::GetRenderer() { return renderer_.get(); }

boost::intrusive_ptr<IAudioOutputDevice> CreateAudioOutputDevice() { return new AudioOutputDevice; }

}  // namespace Korvel::Player
