#pragma once

#include <interface/Serialize/IdTable.h>
#include <interface/Serialize/ObjectId.h>

#include <cstddef>

namespace Serialize {

class ISerializable;

// A table from object id to the object that has it.
class Resolver {
public:
    void set(const ObjectId& id, const ISerializable* object) { objects_.set(id, object); }
    // Sets the object unless the id has an entry; whether it did.
    bool add(const ObjectId& id, const ISerializable* object) { return objects_.add(id, object); }
    // Room for `count` entries without rehashing.
    void reserve(std::size_t count) { objects_.reserve(count); }
    // Null when the id has no entry.
    const ISerializable* find(const ObjectId& id) const {
        const ISerializable* const* object = objects_.find(id);
        return object ? *object : nullptr;
    }
    bool contains(const ObjectId& id) const { return objects_.find(id) != nullptr; }
    void forget(const ObjectId& id) { objects_.erase(id); }

    template <class Visit>
    void forEach(Visit&& visit) const {
        objects_.forEach(visit);
    }

private:
    IdTable<const ISerializable*> objects_;
};

}  // namespace Serialize
