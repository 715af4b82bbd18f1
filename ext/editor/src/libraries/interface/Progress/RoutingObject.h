#pragma once

#include <relaybus/Object.h>

#include <memory>

namespace Progress {

// Base of the routing objects of background jobs. Its lifetime handle lets a
// controller that answers on the object tell whether the client still has
// it: the handle expires when the object is destroyed. The handle is made on
// the first call, so objects that never route a job cost no allocation. A
// copy is another routing object with a handle of its own.
class RoutingObject : public virtual PubSub::Object {
public:
    RoutingObject() = default;
    RoutingObject(const RoutingObject&) {}
    RoutingObject& operator=(const RoutingObject&) { return *this; }
    virtual ~RoutingObject() = default;

    // Safe from any thread while the object lives.
    std::weak_ptr<const void> lifetime() const {
        std::shared_ptr<const void> alive = std::atomic_load(&alive_);
        if (!alive) {
            std::shared_ptr<const void> made = std::make_shared<char>();
            alive = std::atomic_compare_exchange_strong(&alive_, &alive, made) ? made : alive;
        }
        return alive;
    }

private:
    mutable std::shared_ptr<const void> alive_;
};

}  // namespace Progress
