#pragma once

#include <soundsink/SoundSinkExport.h>

#include <basekit/IRefCountable.h>

namespace Korvel::Player {

// The volume of an audio output, from 0 (silent) to 100 (full).
class SOUNDSINK_EXPORT IAudioRendererControl : public virtual Korvel::IRefCountable {
public:
    virtual void SetVolume(int volume) = 0;
    virtual int GetVolume() const = 0;

protected:
    ~IAudioRendererControl() override = 0;
};

inline IAudioRendererControl::~IAudioRendererControl() = default;

}  // namespace Korvel::Player
