#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Resource/Messages.h>

#include <string>

namespace Resource {

// Registers the resources of a content package with the resource controller.
class Registrator : public PubSub::Publisher<RegisterRequest> {
public:
    Registrator();

    // Publishes the request routed by a temporary resource object that
    // carries the key and the type; the path need live only for the call.
    void registerResource(std::string key, Object::Type type, const Types::String* path);
};

}  // namespace Resource
