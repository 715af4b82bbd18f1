#include "relaybus/EndpointList.h"

#include <algorithm>

namespace PubSub::Details {

namespace {

// Below this length a search is cheaper than keeping positions; the
// twenty-odd views that follow each clip of a timeline stay below it.
constexpr std::size_t shortList = 32;
// Room made by the first add: an object followed by a few views fills
// its list without growing it step by step.
constexpr std::size_t firstRoom = 4;

}  // namespace

void EndpointList::add(SubscriberBase* endpoint) {
    if (endpoints_.empty())
        endpoints_.reserve(firstRoom);
    endpoints_.push_back(endpoint);
    if (positions_) {
        positions_->tryEmplace(endpoint, endpoints_.size() - 1);
    } else if (endpoints_.size() > shortList) {
        positions_ = std::make_unique<Positions>();
        for (std::size_t i = 0; i < endpoints_.size(); ++i)
            positions_->tryEmplace(endpoints_[i], i);
    }
}

std::size_t EndpointList::positionOf(const SubscriberBase* endpoint) const {
    if (positions_) {
        const std::size_t* position = positions_->find(endpoint);
        return position ? *position : endpoints_.size();
    }
    return static_cast<std::size_t>(std::find(endpoints_.begin(), endpoints_.end(), endpoint) - endpoints_.begin());
}

void EndpointList::remove(const SubscriberBase* endpoint) {
    const std::size_t position = positionOf(endpoint);
    if (position == endpoints_.size())
        return;
    SubscriberBase* const last = endpoints_.back();
    endpoints_[position] = last;
    endpoints_.pop_back();
    if (!positions_)
        return;
    positions_->erase(endpoint);
    if (last != endpoint)
        *positions_->find(last) = position;
}

}  // namespace PubSub::Details
