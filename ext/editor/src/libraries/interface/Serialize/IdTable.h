#pragma once

#include <interface/Serialize/ObjectId.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Serialize {

// A table from object id to a value, held in one array: open addressing
// with linear probing, at most half full. An id's slot is the low bits of
// its mixed bits, so that the entries of one table added to another in its
// order spread over the other's slots. The null id, which marks an empty
// slot, has a place of its own.
template <class Value>
class IdTable {
public:
    // Null when the id has no entry.
    const Value* find(ObjectId id) const {
        if (id.isNull())
            return hasNull_ ? &nullValue_ : nullptr;
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(id.value());; i = next(i)) {
            const Slot& slot = slots_[i];
            if (slot.key == id.value())
                return &slot.value;
            if (slot.key == 0)
                return nullptr;
        }
    }
    Value* find(ObjectId id) { return const_cast<Value*>(static_cast<const IdTable&>(*this).find(id)); }

    // Adds the id with the value unless it has an entry; whether it did.
    bool add(ObjectId id, const Value& value) { return place(id, value, false); }
    // Gives the id the value, adding the id when it has no entry.
    void set(ObjectId id, const Value& value) { place(id, value, true); }

    void erase(ObjectId id) {
        if (id.isNull()) {
            hasNull_ = false;
            nullValue_ = Value();
            return;
        }
        if (slots_.empty())
            return;
        std::size_t hole = home(id.value());
        while (slots_[hole].key != id.value()) {
            if (slots_[hole].key == 0)
                return;
            hole = next(hole);
        }
        // The entries after the hole that probed past it move back into it.
        for (std::size_t i = next(hole); slots_[i].key != 0; i = next(i)) {
            const std::size_t wanted = home(slots_[i].key);
            const bool reachesHole = hole <= i ? wanted <= hole || wanted > i : wanted <= hole && wanted > i;
            if (reachesHole) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = Slot();
        --size_;
    }

    // Room for `count` entries without growing.
    void reserve(std::size_t count) {
        if (2 * count > slots_.size())
            rehash(capacityFor(count));
    }

    std::size_t size() const { return size_ + (hasNull_ ? 1 : 0); }

    // Calls `visit` with each id and its value, in no set order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        if (hasNull_)
            visit(ObjectId(), nullValue_);
        for (const Slot& slot : slots_)
            if (slot.key != 0)
                visit(ObjectId(slot.key), slot.value);
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        Value value = Value();
    };

    static std::size_t capacityFor(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        return capacity;
    }

    std::size_t home(std::uint64_t key) const {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        key *= 0xc4ceb9fe1a85ec53ull;
        key ^= key >> 33;
        return std::size_t(key) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    bool place(ObjectId id, const Value& value, bool replace) {
        if (id.isNull()) {
            const bool added = !hasNull_;
            if (added || replace)
                nullValue_ = value;
            hasNull_ = true;
            return added;
        }
        if (2 * (size_ + 1) > slots_.size())
            rehash(capacityFor(size_ + 1));
        std::size_t i = home(id.value());
        while (slots_[i].key != 0 && slots_[i].key != id.value())
            i = next(i);
        Slot& slot = slots_[i];
        const bool added = slot.key == 0;
        if (added || replace)
            slot.value = value;
        if (added) {
            slot.key = id.value();
            ++size_;
        }
        return added;
    }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.key == 0)
                continue;
            std::size_t i = home(slot.key);
            while (slots_[i].key != 0)
                i = next(i);
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    bool hasNull_ = false;
    Value nullValue_ = Value();
};

}  // namespace Serialize
