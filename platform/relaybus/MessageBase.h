#pragma once

#include <string>

namespace PubSub {

class Object;

namespace Details {

// Root of every message: the dispatcher reads the routing object (may be
// null) and the run-time type name of the routing object's type.
class Message {
public:
    virtual ~Message() = default;
    virtual const PubSub::Object* routingObject() const = 0;
    virtual const std::string& objectType() const = 0;
};

}  // namespace Details
}  // namespace PubSub
