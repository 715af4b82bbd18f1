#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <memory>

namespace Korvel::Player {

// The wait value that waits without a time-out (not an 8 ms wait).
constexpr unsigned int PLAYER_WAIT_FOREVER = 8;

// An event that threads wait for: set wakes every waiter; an event with
// automatic reset is consumed by the waiter it wakes, one with manual reset
// stays set until it is reset.
class PLAYBACKCORE_EXPORT PlayerEvent {
public:
    PlayerEvent(bool manualReset, bool initialState);
    ~PlayerEvent();

    PlayerEvent(const PlayerEvent&) = delete;
    PlayerEvent& operator=(const PlayerEvent&) = delete;

    void setEvent();
    void resetEvent();
    // Waits until the event is set, at most `milliseconds` (PLAYER_WAIT_FOREVER:
    // without a time-out). True when it was set on entry or woke the waiter.
    bool wait(unsigned int milliseconds);
    // The same with a time-out in microseconds, for waits shorter or finer
    // than a millisecond.
    bool waitMicroseconds(long long microseconds);

private:
    struct Impl;
    const std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Player
