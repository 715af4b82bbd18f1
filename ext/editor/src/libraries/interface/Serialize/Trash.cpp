#include "interface/Serialize/Trash.h"

#include "interface/Serialize/ISerializable.h"

#include <map>

namespace Serialize {

struct Trash::Impl {
    std::map<const ISerializable*, std::unique_ptr<const ISerializable>> objects;
};

Trash::Trash() : impl_(std::make_unique<Impl>()) {}

Trash::~Trash() = default;

void Trash::push(const ISerializable* object) {
    if (object && !impl_->objects.count(object))
        impl_->objects.emplace(object, std::unique_ptr<const ISerializable>(object));
}

void Trash::release(const ISerializable* object) {
    const auto held = impl_->objects.find(object);
    if (held == impl_->objects.end())
        return;
    held->second.release();
    impl_->objects.erase(held);
}

void Trash::clear() {
    impl_->objects.clear();
}

}  // namespace Serialize
