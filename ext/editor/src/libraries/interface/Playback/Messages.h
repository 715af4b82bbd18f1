#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Playback/Object.h>

namespace Playback {

// Steps the routing playback by some frames and pauses it; does nothing
// for a playback without a player.
class FrameSeekRequest : public Message::Types::Request<Object> {
public:
    FrameSeekRequest(const Object* playback, int frames) : Request(playback), frames(frames) {}

    // Negative: backwards.
    int frames;
};

}  // namespace Playback
