#pragma once

#include <interface/Types/SharedMap.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace Types {

// An ordered set whose copies share their elements until one of them
// writes, on SharedMap: a copy costs a pointer. Read-only iteration.
template <class K, class Compare = std::less<K>>
class SharedSet {
    using Map = SharedMap<K, bool, Compare>;

public:
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using pointer = const K*;
        using reference = const K&;

        const_iterator() = default;
        reference operator*() const { return where_->first; }
        pointer operator->() const { return &where_->first; }
        const_iterator& operator++() {
            ++where_;
            return *this;
        }
        const_iterator& operator--() {
            --where_;
            return *this;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.where_ == b.where_; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return !(a == b); }

    private:
        friend class SharedSet;
        explicit const_iterator(typename Map::const_iterator where) : where_(where) {}
        typename Map::const_iterator where_;
    };
    using iterator = const_iterator;
    using value_type = K;
    using size_type = typename Map::size_type;

    SharedSet() = default;
    SharedSet(std::initializer_list<K> keys) {
        for (const K& key : keys)
            insert(key);
    }

    size_type size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    const_iterator begin() const { return const_iterator(map_.begin()); }
    const_iterator end() const { return const_iterator(map_.end()); }
    const_iterator find(const K& key) const { return const_iterator(map_.find(key)); }
    size_type count(const K& key) const { return map_.count(key); }

    // True when the key was not there.
    bool insert(const K& key) {
        if (map_.count(key))
            return false;
        map_[key] = true;
        return true;
    }
    size_type erase(const K& key) { return map_.erase(key); }
    void clear() { map_.clear(); }

    friend bool operator==(const SharedSet& a, const SharedSet& b) { return a.map_ == b.map_; }
    friend bool operator!=(const SharedSet& a, const SharedSet& b) { return !(a == b); }

private:
    Map map_;
};

}  // namespace Types
