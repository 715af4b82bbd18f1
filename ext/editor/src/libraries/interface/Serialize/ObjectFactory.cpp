#include "interface/Serialize/ObjectFactory.h"

#include "interface/Serialize/BaseCreator.h"

#include <map>
#include <stdexcept>
#include <string>

namespace Serialize {

struct ObjectFactory::Impl {
    ~Impl() {
        for (auto& entry : creators)
            delete entry.second;
    }
    std::map<std::string, const BaseCreator*> creators;
};

namespace {

ObjectFactory::Impl& registry() {
    static ObjectFactory::Impl table;
    return table;
}

std::domain_error unregistered(const char* name) {
    return std::domain_error(std::string("Unregistred object type detected: ") + name);
}

}  // namespace

ObjectFactory::ObjectFactory() : impl_(&registry()) {}

void ObjectFactory::RegisterType(const char* name, const BaseCreator* creator) {
    if (!impl_->creators.emplace(name, creator).second)
        throw std::domain_error(std::string("Some class already registered with name ") + name);
}

void ObjectFactory::UnregisterType(const char* name) {
    if (impl_->creators.erase(name) == 0)
        throw unregistered(name);
}

ISerializable* ObjectFactory::CreateObject(const char* name) const {
    auto it = impl_->creators.find(name);
    if (it == impl_->creators.end())
        throw unregistered(name);
    return it->second->CreateObject();
}

}  // namespace Serialize
