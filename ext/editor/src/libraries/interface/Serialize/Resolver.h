#pragma once

#include <interface/Serialize/ObjectId.h>

#include <unordered_map>

namespace Serialize {

class ISerializable;

// A table from object id to the object that has it.
class Resolver {
public:
    void set(const ObjectId& id, const ISerializable* object) { objects_[id] = object; }
    // Sets the object unless the id has an entry; whether it did.
    bool add(const ObjectId& id, const ISerializable* object) { return objects_.emplace(id, object).second; }
    // Room for `count` entries without rehashing.
    void reserve(std::size_t count) { objects_.reserve(count); }
    // Null when the id has no entry.
    const ISerializable* find(const ObjectId& id) const {
        auto it = objects_.find(id);
        return it == objects_.end() ? nullptr : it->second;
    }
    bool contains(const ObjectId& id) const { return objects_.count(id) != 0; }
    void forget(const ObjectId& id) { objects_.erase(id); }

    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const auto& entry : objects_)
            visit(entry.first, entry.second);
    }

private:
    std::unordered_map<ObjectId, const ISerializable*> objects_;
};

}  // namespace Serialize
