#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace PubSub::Details {

// A hash table from addresses to values in one array, with linear probing:
// a look-up reads one run of neighbouring slots and an entry costs no
// allocation of its own. Erasing shifts the entries behind the gap back, so
// no tombstones pile up. A pointer to a value holds until the next insertion
// or erasure. The address with all bits set is never a key.
template <class Key, class Value>
class AddressMap {
public:
    // The key's value; null when the key is absent.
    Value* find(const Key* key) {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            if (slots_[i].key == key)
                return &slots_[i].value;
            if (slots_[i].key == vacant())
                return nullptr;
        }
    }
    const Value* find(const Key* key) const { return const_cast<AddressMap*>(this)->find(key); }
    bool contains(const Key* key) const { return find(key) != nullptr; }

    // The key's value, made of `args` when the key was absent, and whether
    // it was.
    template <class... Args>
    std::pair<Value*, bool> tryEmplace(const Key* key, Args&&... args) {
        if ((size_ + 1) * 4 > slots_.size() * 3)
            rehash(slots_.empty() ? kMinSlots : slots_.size() * 2);
        std::size_t i = home(key);
        for (; slots_[i].key != vacant(); i = next(i))
            if (slots_[i].key == key)
                return {&slots_[i].value, false};
        slots_[i].key = key;
        slots_[i].value = Value(std::forward<Args>(args)...);
        ++size_;
        return {&slots_[i].value, true};
    }

    // Whether the key was there.
    bool erase(const Key* key) {
        if (slots_.empty())
            return false;
        std::size_t hole = home(key);
        for (; slots_[hole].key != key; hole = next(hole))
            if (slots_[hole].key == vacant())
                return false;
        // An entry behind the hole moves into it unless its home lies
        // between the hole and the entry.
        for (std::size_t i = next(hole); slots_[i].key != vacant(); i = next(i)) {
            if (((i - home(slots_[i].key)) & mask()) >= ((i - hole) & mask())) {
                slots_[hole] = std::move(slots_[i]);
                hole = i;
            }
        }
        slots_[hole] = Slot();
        --size_;
        return true;
    }

    // Empties the table and frees its slots.
    void clear() {
        slots_ = std::vector<Slot>();
        size_ = 0;
    }

    // Calls visit(key, value) for each entry, in no particular order. The
    // visit must not insert or erase.
    template <class Visit>
    void forEach(Visit visit) const {
        if (size_ == 0)
            return;
        for (const Slot& slot : slots_)
            if (slot.key != vacant())
                visit(slot.key, slot.value);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct Slot {
        const Key* key = vacant();
        Value value{};
    };

    static constexpr std::size_t kMinSlots = 8;

    static const Key* vacant() { return reinterpret_cast<const Key*>(~std::uintptr_t(0)); }

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t next(std::size_t i) const { return (i + 1) & mask(); }
    // Fibonacci hashing: the high bits of the product spread aligned
    // addresses over the whole table.
    std::size_t home(const Key* key) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    // `count` is a power of two.
    void rehash(std::size_t count) {
        std::vector<Slot> old(count);
        old.swap(slots_);
        shift_ = 64;
        for (std::size_t n = count; n > 1; n >>= 1)
            --shift_;
        for (Slot& slot : old) {
            if (slot.key == vacant())
                continue;
            std::size_t i = home(slot.key);
            while (slots_[i].key != vacant())
                i = next(i);
            slots_[i] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    unsigned shift_ = 64;
};

}  // namespace PubSub::Details
