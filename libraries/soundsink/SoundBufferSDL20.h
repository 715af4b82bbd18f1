#pragma once

#include "soundsink/SoundBuffer.h"
#include "soundsink/SoundRing.h"

#include <SDL_audio.h>

#include <atomic>

namespace Korvel::Player {

// A sound buffer on an SDL audio device of its own (SDL_OpenAudioDevice),
// so that buffers of several outputs play side by side. SDL's audio thread
// copies from the ring at the cursor what the filler has written; a ring
// that is stopped or not filled far enough gives silence and keeps its
// cursor; whatever part of a request it cannot fill is silence.
class SoundBufferSDL20 final : public ISoundBuffer {
public:
    // Opens the device; IsOpen tells whether that worked.
    SoundBufferSDL20(const SoundBufferDesc& desc, IAudioRendererObserver* observer);
    ~SoundBufferSDL20() override;

    bool IsOpen() const { return device_ != 0; }

    int SetCurrentPosition(unsigned int byte) override;
    int SetVolume(int volume) override;
    int Play(unsigned int flags) override;
    int Stop() override;
    bool IsPlaying() const override;
    int GetCurrentPosition(unsigned int* byte) const override;
    int GetPlayPosition(unsigned int* byte, unsigned int* unplayed) const override;
    int Lock(unsigned int offset, unsigned int bytes, void** data, unsigned int* length,
             std::atomic<int>** filled) override;
    int Unlock(void* data, unsigned int length) override;
    void ReadyForUse() override;

    // SDL's mixing volume (0 to 128) for a volume of 0 to 100.
    static int MixVolume(int volume);

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int len);
    void Fill(Uint8* stream, int len);

    SoundRing ring_;
    std::atomic<bool> stopped_{true};  // changed under the device's lock, so never inside a callback
    std::atomic<bool> reported_{false};  // the observer was told since the last ReadyForUse
    SDL_AudioDeviceID device_ = 0;
    IAudioRendererObserver* const observer_;
};

}  // namespace Korvel::Player
