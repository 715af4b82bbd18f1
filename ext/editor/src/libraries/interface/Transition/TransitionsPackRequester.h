#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Transition/Messages.h>

#include <deque>
#include <string>

namespace Transition {

// Fetches the preset ids of a transition pack in its constructor.
class TransitionsPackRequester : public PubSub::Publisher<Details::TransitionsPackRequest> {
public:
    explicit TransitionsPackRequester(TransitionsPack pack);

    // A copy of the answer; empty when nobody holds the pack.
    std::deque<std::string> presets;
};

}  // namespace Transition
