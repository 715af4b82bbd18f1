#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Korvel {

// Keys that are addresses; the address with all bits set is never a key.
template <class T>
struct AddressKeys {
    static const T* vacant() { return reinterpret_cast<const T*>(~std::uintptr_t(0)); }
    static std::uint64_t bits(const T* key) { return reinterpret_cast<std::uintptr_t>(key); }
};

// A hash table in one array, with linear probing, at most half full: a
// look-up reads one run of neighbouring slots and an entry costs no
// allocation of its own. Erasing shifts the entries behind the gap back, so
// no tombstones pile up. A pointer to a value holds until the next insertion
// or erasure. `Keys` gives the key that marks a vacant slot, which is never
// a key, and the bits of a key to hash.
//
// A key's slot is the low bits of its mixed bits, so that the entries of
// one table added to another in its order spread over the other's slots.
template <class Key, class Value, class Keys>
class ProbingTable {
public:
    // The key's value; null when the key is absent.
    const Value* find(Key key) const {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            const Slot& slot = slots_[i];
            if (slot.key == key)
                return &slot.value;
            if (slot.key == Keys::vacant())
                return nullptr;
        }
    }
    Value* find(Key key) { return const_cast<Value*>(static_cast<const ProbingTable&>(*this).find(key)); }
    bool contains(Key key) const { return find(key) != nullptr; }

    // The key's value, made of `args` when the key was absent, and whether
    // it was.
    template <class... Args>
    std::pair<Value*, bool> tryEmplace(Key key, Args&&... args) {
        if (2 * (size_ + 1) > slots_.size())
            rehash(capacityFor(size_ + 1));
        std::size_t i = home(key);
        for (; slots_[i].key != Keys::vacant(); i = next(i))
            if (slots_[i].key == key)
                return {&slots_[i].value, false};
        slots_[i].key = key;
        slots_[i].value = Value(std::forward<Args>(args)...);
        ++size_;
        return {&slots_[i].value, true};
    }

    // Whether the key was there.
    bool erase(Key key) {
        if (slots_.empty())
            return false;
        std::size_t hole = home(key);
        for (; slots_[hole].key != key; hole = next(hole))
            if (slots_[hole].key == Keys::vacant())
                return false;
        // An entry behind the hole moves into it unless its home lies
        // between the hole and the entry.
        for (std::size_t i = next(hole); slots_[i].key != Keys::vacant(); i = next(i)) {
            if (((i - home(slots_[i].key)) & mask()) >= ((i - hole) & mask())) {
                slots_[hole] = std::move(slots_[i]);
                hole = i;
            }
        }
        slots_[hole] = Slot();
        --size_;
        return true;
    }

    // Room for `count` entries without growing.
    void reserve(std::size_t count) {
        if (2 * count > slots_.size())
            rehash(capacityFor(count));
    }

    // Empties the table and frees its slots.
    void clear() {
        slots_ = std::vector<Slot>();
        size_ = 0;
    }

    // Calls visit(key, value) for each entry, in no set order. The visit
    // must not insert or erase.
    template <class Visit>
    void forEach(Visit&& visit) const {
        if (size_ == 0)
            return;
        for (const Slot& slot : slots_)
            if (slot.key != Keys::vacant())
                visit(slot.key, slot.value);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct Slot {
        Key key = Keys::vacant();
        Value value{};
    };

    static std::size_t capacityFor(std::size_t count) {
        std::size_t capacity = 8;
        while (capacity < 2 * count)
            capacity *= 2;
        return capacity;
    }

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t next(std::size_t i) const { return (i + 1) & mask(); }
    std::size_t home(Key key) const {
        std::uint64_t bits = Keys::bits(key);
        bits ^= bits >> 33;
        bits *= 0xff51afd7ed558ccdull;
        bits ^= bits >> 33;
        bits *= 0xc4ceb9fe1a85ec53ull;
        bits ^= bits >> 33;
        return static_cast<std::size_t>(bits) & mask();
    }

    // `capacity` is a power of two.
    void rehash(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (Slot& slot : old) {
            if (slot.key == Keys::vacant())
                continue;
            std::size_t i = home(slot.key);
            while (slots_[i].key != Keys::vacant())
                i = next(i);
            slots_[i] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace Korvel
