#pragma once

#include <interface/Effect/Messages.h>
#include <interface/PubSub/Publisher.h>

#include <deque>
#include <string>

namespace Effect {

// The publisher of sort requests: its user dispatches a SortRequest over
// its list and finds the list in the catalogue's order afterwards.
class EffectSorter : public PubSub::Publisher<Details::SortRequest> {
public:
    explicit EffectSorter(std::string name) : PubSub::Agent(std::move(name)) {}

    // Puts the effects into the fixed order of a clip's effects.
    void sort(std::deque<const Object*>& effects) { PubSub::publish(Details::SortRequest(&effects)); }

protected:
    // For a class that derives from the sorter and names the agent itself.
    EffectSorter() = default;
};

}  // namespace Effect
