#pragma once

#include <relaybus/Object.h>

#include <memory>

namespace Progress {

// Base of the routing objects of analysis jobs. Its lifetime handle lets a
// controller that answers on the object tell whether the client still has
// it: the handle expires when the object is destroyed. A copy is another
// routing object with a handle of its own.
class RoutingObject : public virtual PubSub::Object {
public:
    RoutingObject() : alive_(std::make_shared<char>()) {}
    RoutingObject(const RoutingObject&) : RoutingObject() {}
    RoutingObject& operator=(const RoutingObject&) { return *this; }
    virtual ~RoutingObject() = default;

    std::weak_ptr<const void> lifetime() const { return alive_; }

private:
    std::shared_ptr<const void> alive_;
};

}  // namespace Progress
