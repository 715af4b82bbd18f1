#include "interface/Resource/Registrator.h"

namespace Resource {

Registrator::Registrator() : PubSub::Agent("Resource::Registrator") {}

void Registrator::registerResource(std::string key, Object::Type type, const Types::String* path) {
    const Object resource(std::move(key), type);
    PubSub::publish(RegisterRequest(&resource, path));
}

}  // namespace Resource
