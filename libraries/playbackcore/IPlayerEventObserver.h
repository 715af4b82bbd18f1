#pragma once

#include <playbackcore/IPlayerControl.h>
#include <playbackcore/PlaybackCoreExport.h>

namespace Korvel::Player {

// Learns of a player's position and status changes, synchronously on the
// player's threads: it must hand work to its own thread, and must neither
// call a blocking player operation nor destroy the player from inside a
// notification. Not counted: it stays alive until it has unregistered.
class PLAYBACKCORE_EXPORT IPlayerEventObserver {
public:
    virtual ~IPlayerEventObserver() = default;

    // The play position in µs, or INT64_MIN when the player has no stream.
    virtual void HandlePosChange(long long position) = 0;
    virtual void HandleStatusChange(IPlayerControl::Statuses status) = 0;
};

}  // namespace Korvel::Player
