#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Resource/Object.h>

namespace Types {
class String;
}

namespace Resource {

// Registers the file at `path` under the key and type of the routing
// object. No answer. The path belongs to the publisher and is never null.
class RegisterRequest : public Message::Types::Request<Object> {
public:
    RegisterRequest(const Object* resource, const Types::String* path) : Request(resource), path(path) {}
    const Types::String* path;
};

}  // namespace Resource
