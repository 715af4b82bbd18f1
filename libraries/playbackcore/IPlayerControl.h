#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <basekit/IRefCountable.h>

namespace Korvel::Player {

// The player's transport. Every operation but DisableSync only queues a job
// and returns at once; the jobs run one after another on the player's own
// thread in the order queued. Observers learn the outcome from the status
// and position notifications.
class PLAYBACKCORE_EXPORT IPlayerControl : public virtual Korvel::IRefCountable {
public:
    // The statuses that observers receive.
    enum Statuses : int {
        Stopped = 0,         // at rest, after a stop, a pause or a failed start
        Stopping = 1,        // a stop or pause is under way
        Playing = 2,         // playing; positions are notified
        Starting = 3,        // a start or resume is under way
        VideoStreamSet = 4,  // a new video stream is installed
        AudioStreamSet = 5,  // a new audio stream is installed
        EndOfMedia = 6,      // playback stopped because the streams ended
    };

    // Start, or resume after a pause.
    virtual void Start() = 0;
    // Pause when playing, else stop. A queued Stop is never dropped for a
    // later control job.
    virtual void Stop() = 0;
    virtual void GoToNextFrame() = 0;
    virtual void GoToPrevFrame() = 0;
    virtual void GoToFirstFrame() = 0;
    virtual void GoToLastFrame() = 0;
    // Not queued: from now on the video ignores the clock (every tick shows
    // the next frame) and seeks show no frame.
    virtual void DisableSync(bool disable) = 0;
    // Seeks to `position` (µs); positions are not notified until it has run.
    virtual void SetPosition(long long position) = 0;
    virtual void RereadLastImageAndDisplay() = 0;

protected:
    ~IPlayerControl() override = 0;
};

inline IPlayerControl::~IPlayerControl() = default;

}  // namespace Korvel::Player
