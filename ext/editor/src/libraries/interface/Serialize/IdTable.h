#pragma once

#include <interface/Serialize/ObjectId.h>

#include <basekit/ProbingTable.h>

#include <cstddef>
#include <cstdint>

namespace Serialize {

// A table from object id to a value, held in one probing array. The null
// id marks the array's vacant slots, so it has a place of its own: a
// damaged document may still name it.
template <class Value>
class IdTable {
public:
    // Null when the id has no entry.
    const Value* find(ObjectId id) const {
        if (id.isNull())
            return hasNull_ ? &nullValue_ : nullptr;
        return slots_.find(id);
    }
    Value* find(ObjectId id) { return const_cast<Value*>(static_cast<const IdTable&>(*this).find(id)); }

    // Adds the id with the value unless it has an entry; whether it did.
    bool add(ObjectId id, const Value& value) {
        if (!id.isNull())
            return slots_.tryEmplace(id, value).second;
        const bool added = !hasNull_;
        if (added)
            nullValue_ = value;
        hasNull_ = true;
        return added;
    }
    // Gives the id the value, adding the id when it has no entry.
    void set(ObjectId id, const Value& value) {
        if (id.isNull()) {
            nullValue_ = value;
            hasNull_ = true;
            return;
        }
        *slots_.tryEmplace(id).first = value;
    }

    void erase(ObjectId id) {
        if (!id.isNull()) {
            slots_.erase(id);
            return;
        }
        hasNull_ = false;
        nullValue_ = Value();
    }

    // Room for `count` entries without growing.
    void reserve(std::size_t count) { slots_.reserve(count); }

    std::size_t size() const { return slots_.size() + (hasNull_ ? 1 : 0); }

    // Calls `visit` with each id and its value, in no set order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        if (hasNull_)
            visit(ObjectId(), nullValue_);
        slots_.forEach(visit);
    }

private:
    struct Keys {
        static ObjectId vacant() { return ObjectId(); }
        static std::uint64_t bits(ObjectId id) { return id.value(); }
    };

    Korvel::ProbingTable<ObjectId, Value, Keys> slots_;
    bool hasNull_ = false;
    Value nullValue_ = Value();
};

}  // namespace Serialize
