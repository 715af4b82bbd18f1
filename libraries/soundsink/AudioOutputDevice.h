#pragma once

#include <soundsink/IAudioOutputDevice.h>

namespace Korvel::Player {

class AudioRendererSDL;

// An audio output of one SDL renderer, which is both its renderer and its
// volume control.
class AudioOutputDevice final : public IAudioOutputDevice {
public:
    AudioOutputDevice();

    boost::intrusive_ptr<IAudioRendererControl> GetControl() override;
    boost::intrusive_ptr<IAudioRenderer> GetRenderer() override;

private:
    ~AudioOutputDevice() override;

    const boost::intrusive_ptr<AudioRendererSDL> renderer_;
};

}  // namespace Korvel::Player
