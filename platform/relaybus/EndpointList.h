#pragma once

#include "relaybus/AddressMap.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace PubSub::Details {

class SubscriberBase;

// The endpoints subscribed under one routing key, in the order a dispatch
// visits them. Removal moves the last endpoint into the gap. Long lists
// keep each endpoint's position, so that removing any endpoint is constant
// time and tearing down many endpoints stays linear.
class EndpointList {
public:
    using const_iterator = std::vector<SubscriberBase*>::const_iterator;

    // The endpoint must not be in the list.
    void add(SubscriberBase* endpoint);
    // Removing an endpoint that is not in the list changes nothing.
    void remove(const SubscriberBase* endpoint);

    bool empty() const { return endpoints_.empty(); }
    std::size_t size() const { return endpoints_.size(); }
    const_iterator begin() const { return endpoints_.begin(); }
    const_iterator end() const { return endpoints_.end(); }

private:
    std::size_t positionOf(const SubscriberBase* endpoint) const;

    using Positions = AddressMap<SubscriberBase, std::size_t>;

    std::vector<SubscriberBase*> endpoints_;
    // Made once the list is longer than a short search: most lists stay
    // short, and an index of them by routing object stays small.
    std::unique_ptr<Positions> positions_;
};

}  // namespace PubSub::Details
