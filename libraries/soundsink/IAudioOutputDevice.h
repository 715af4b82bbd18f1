#pragma once

#include <soundsink/SoundSinkExport.h>

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {

class IAudioRenderer;
class IAudioRendererControl;

// One audio output: the renderer a player plays into and its volume, two
// faces of one object. Each device opens its own sound device.
class SOUNDSINK_EXPORT IAudioOutputDevice : public virtual Korvel::IRefCountable {
public:
    virtual boost::intrusive_ptr<IAudioRendererControl> GetControl() = 0;
    virtual boost::intrusive_ptr<IAudioRenderer> GetRenderer() = 0;

protected:
    ~IAudioOutputDevice() override = 0;
};

inline IAudioOutputDevice::~IAudioOutputDevice() = default;

// A new audio output. Throws DeviceAudioError when no sound library can be made.
SOUNDSINK_EXPORT boost::intrusive_ptr<IAudioOutputDevice> CreateAudioOutputDevice();

}  // namespace Korvel::Player
