#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <basekit/IRefCountable.h>

namespace Korvel::Player {

class IAudioDataProvider;
class IAudioRendererObserver;

// Where a player plays its sound (an audio output device), shared by
// reference. Its play position is the player's clock while audio plays.
class PLAYBACKCORE_EXPORT IAudioRenderer : public virtual Korvel::IRefCountable {
public:
    // Prepares the output for the provider's format; false when it cannot.
    virtual bool Initialize(IAudioDataProvider* provider) = 0;
    // Starts the output; the observer is told once it actually runs.
    virtual bool Start(IAudioRendererObserver* observer) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    // The media position (µs) that the next data starts at.
    virtual void SetStartingPosition(long long position) = 0;
    // The media position (µs) being heard now.
    virtual long long GetCurrentPosition() = 0;

protected:
    ~IAudioRenderer() override = 0;
};

inline IAudioRenderer::~IAudioRenderer() = default;

}  // namespace Korvel::Player
