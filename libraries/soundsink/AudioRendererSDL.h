#pragma once

#include <soundsink/IAudioRendererControl.h>
#include <soundsink/SoundSinkExport.h>

#include <playbackcore/IAudioRenderer.h>
#include <playbackcore/IAudioRendererObserver.h>

#include <memory>

namespace Korvel::Player {

// Plays a player's audio on a sound device of its own, and is the player's
// clock while it plays. A ring of one second of PCM is played by the
// device's callback at its cursor, and a fill thread woken every 100 ms
// refills the half the cursor has just left with audio pulled from the
// provider; the play time follows from the cursor and the provider time of
// the first byte of each half.
//
// The observer given to Start is told once the output runs: after the
// start itself and the device's next callback, on the first start and on
// every resume alike. Made with new and shared through boost::intrusive_ptr.
class SOUNDSINK_EXPORT AudioRendererSDL final : public IAudioRenderer,
                                                public IAudioRendererControl,
                                                public IAudioRendererObserver {
public:
    // Throws DeviceAudioError "CreateSoundLib FAILED" when no sound library can be made.
    AudioRendererSDL();

    // IAudioRenderer. Initialize opens the sound device for the provider's
    // format (false when that fails); Start starts or resumes the output
    // (always true); Stop pauses it, keeping what is in the ring.
    bool Initialize(IAudioDataProvider* provider) override;
    bool Start(IAudioRendererObserver* observer) override;
    void Stop() override;
    bool IsPlaying() override;
    void SetStartingPosition(long long position) override;
    long long GetCurrentPosition() override;

    // IAudioRendererControl, 0 to 100; any thread.
    void SetVolume(int volume) override;
    int GetVolume() const override;

    // The device's first callback after a start or resume; internal.
    void ReadyForUse() override;

    struct Impl;

private:
    ~AudioRendererSDL() override;

    const std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Player
