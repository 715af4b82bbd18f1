#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Types {

// An ordered map whose copies share their entries until one of them writes:
// a copy costs a pointer, and a write copies the few entries of one chunk.
// It reads and writes like std::map, with these differences:
// - Any access through a non-const map or iterator counts as a write and
//   takes the chunk out of sharing; read through a const map when a copy
//   should stay cheap.
// - A reference to an entry follows the map it came from while no copy of
//   that map writes; an iterator also survives every insertion and erasure
//   of other keys, and a copy's write.
// - Copies of one map hold the same entry objects until they write.
// Not thread-safe; copies may go to other threads only while none writes.
template <class K, class V, class Compare = std::less<K>>
class SharedMap {
    using Entry = std::pair<const K, V>;
    struct Chunk {
        std::vector<std::unique_ptr<Entry>> entries;  // non-empty, by key
    };
    using ChunkPtr = std::shared_ptr<Chunk>;
    struct Index {
        std::vector<ChunkPtr> chunks;
        std::size_t size = 0;
    };

    // A chunk is split above this many entries, and merged with a
    // neighbour below a quarter of it.
    static constexpr std::size_t kChunkLimit = 64;

    template <bool Const>
    class Iterator {
        using Map = std::conditional_t<Const, const SharedMap, SharedMap>;

    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const Entry*, Entry*>;
        using reference = std::conditional_t<Const, const Entry&, Entry&>;

        Iterator() = default;
        template <bool C = Const, class = std::enable_if_t<C>>
        Iterator(const Iterator<false>& other)  // NOLINT: iterator to const_iterator
            : map_(other.map_), chunk_(other.chunk_), pos_(other.pos_), key_(other.key_), end_(other.end_),
              stamp_(other.stamp_) {}

        reference operator*() const { return *operator->(); }
        pointer operator->() const {
            locate();
            if constexpr (Const) {
                return map_->index_->chunks[chunk_]->entries[pos_].get();
            } else {
                // Owning the chunk keeps every entry's place.
                Entry* entry = map_->own(chunk_).entries[pos_].get();
                stamp_ = map_->stamp_;
                return entry;
            }
        }
        Iterator& operator++() {
            locate();
            const auto& chunks = map_->index_->chunks;
            if (++pos_ == chunks[chunk_]->entries.size()) {
                pos_ = 0;
                ++chunk_;
            }
            end_ = chunk_ == chunks.size();
            if (!end_)
                key_ = chunks[chunk_]->entries[pos_]->first;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator& operator--() {
            locate();
            const auto& chunks = map_->index_->chunks;
            if (pos_ == 0) {
                --chunk_;
                pos_ = chunks[chunk_]->entries.size();
            }
            --pos_;
            end_ = false;
            key_ = chunks[chunk_]->entries[pos_]->first;
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            if (a.end_ || b.end_)
                return a.end_ == b.end_;
            const Compare less = a.map_->key_comp();
            return !less(a.key_, b.key_) && !less(b.key_, a.key_);
        }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return !(a == b); }

    private:
        friend class SharedMap;
        template <bool>
        friend class Iterator;

        Iterator(Map* map, std::size_t chunk, std::size_t pos)
            : map_(map), chunk_(chunk), pos_(pos), end_(chunk == map->chunkCount()), stamp_(map->stamp_) {
            if (!end_)
                key_ = map->index_->chunks[chunk]->entries[pos]->first;
        }

        // Finds the position again after the map's layout changed.
        void locate() const {
            if (stamp_ == map_->stamp_)
                return;
            if (end_) {
                chunk_ = map_->chunkCount();
                pos_ = 0;
            } else {
                std::tie(chunk_, pos_) = map_->position(key_);
            }
            stamp_ = map_->stamp_;
        }

        Map* map_ = nullptr;
        mutable std::size_t chunk_ = 0;
        mutable std::size_t pos_ = 0;
        K key_{};
        bool end_ = true;
        mutable std::uint64_t stamp_ = 0;
    };

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = Entry;
    using size_type = std::size_t;
    using key_compare = Compare;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    SharedMap() = default;
    template <class InputIt>
    SharedMap(InputIt first, InputIt last) {
        for (; first != last; ++first)
            operator[](first->first) = first->second;
    }
    SharedMap(std::initializer_list<std::pair<K, V>> entries) : SharedMap(entries.begin(), entries.end()) {}
    // The map of a range of entries in key order, no key twice, filled
    // chunk by chunk without a search: each chunk half full, with room for
    // insertions.
    template <class InputIt>
    static SharedMap fromSorted(InputIt first, InputIt last) {
        SharedMap map;
        for (; first != last; ++first) {
            if (!map.index_)
                map.index_ = std::make_shared<Index>();
            auto& chunks = map.index_->chunks;
            if (chunks.empty() || chunks.back()->entries.size() == kChunkLimit / 2)
                chunks.push_back(std::make_shared<Chunk>());
            chunks.back()->entries.push_back(std::make_unique<Entry>(first->first, first->second));
            ++map.index_->size;
        }
        return map;
    }
    SharedMap(const SharedMap& other) : index_(other.index_), less_(other.less_) {}
    SharedMap(SharedMap&& other) noexcept : index_(std::move(other.index_)), less_(other.less_) {
        ++other.stamp_;
    }
    SharedMap& operator=(const SharedMap& other) {
        if (index_ != other.index_) {
            index_ = other.index_;
            ++stamp_;
        }
        return *this;
    }
    SharedMap& operator=(SharedMap&& other) noexcept {
        index_ = std::move(other.index_);
        ++stamp_;
        ++other.stamp_;
        return *this;
    }

    size_type size() const { return index_ ? index_->size : 0; }
    bool empty() const { return size() == 0; }
    key_compare key_comp() const { return less_; }

    const_iterator begin() const { return const_iterator(this, 0, 0); }
    const_iterator end() const { return const_iterator(this, chunkCount(), 0); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin() { return iterator(this, 0, 0); }
    iterator end() { return iterator(this, chunkCount(), 0); }

    const_iterator find(const K& key) const {
        const auto [chunk, pos] = position(key);
        return holds(chunk, pos, key) ? const_iterator(this, chunk, pos) : end();
    }
    iterator find(const K& key) {
        const auto [chunk, pos] = position(key);
        return holds(chunk, pos, key) ? iterator(this, chunk, pos) : end();
    }
    // The first entry whose key is not below `key`.
    const_iterator lower_bound(const K& key) const {
        const auto [chunk, pos] = position(key);
        return const_iterator(this, chunk, pos);
    }
    size_type count(const K& key) const {
        const auto [chunk, pos] = position(key);
        return holds(chunk, pos, key) ? 1 : 0;
    }

    const V& at(const K& key) const {
        const auto found = find(key);
        if (found == end())
            throw std::out_of_range("SharedMap::at: no such key");
        return found->second;
    }
    V& at(const K& key) {
        const auto [chunk, pos] = position(key);
        if (!holds(chunk, pos, key))
            throw std::out_of_range("SharedMap::at: no such key");
        return own(chunk).entries[pos]->second;
    }
    V& operator[](const K& key) {
        auto [chunk, pos] = position(key);
        if (!holds(chunk, pos, key))
            insertAt(chunk, pos, key);
        return own(chunk).entries[pos]->second;
    }

    // Erases the entry and returns the one after it.
    iterator erase(const_iterator where) {
        where.locate();
        const K key = where.key_;
        eraseAt(where.chunk_, where.pos_);
        const auto [chunk, pos] = position(key);
        return iterator(this, chunk, pos);
    }
    iterator erase(iterator where) { return erase(const_iterator(where)); }
    size_type erase(const K& key) {
        const auto [chunk, pos] = position(key);
        if (!holds(chunk, pos, key))
            return 0;
        eraseAt(chunk, pos);
        return 1;
    }
    void clear() {
        index_.reset();
        ++stamp_;
    }

    // Calls visit(key, before, after) for each key whose entry differs
    // between `before` and `after`: before or after is null for a key that
    // only one of them holds. Chunks that the maps share are skipped.
    template <class Visit>
    static void forEachDifference(const SharedMap& before, const SharedMap& after, Visit&& visit) {
        if (before.index_ == after.index_)
            return;
        Cursor a(before), b(after);
        const Compare& less = before.less_;
        while (!a.done() || !b.done()) {
            if (!a.done() && !b.done() && a.atChunkStart() && b.atChunkStart() && a.chunk() == b.chunk()) {
                a.skipChunk();
                b.skipChunk();
            } else if (b.done() || (!a.done() && less(a.entry().first, b.entry().first))) {
                visit(a.entry().first, &a.entry().second, static_cast<const V*>(nullptr));
                a.next();
            } else if (a.done() || less(b.entry().first, a.entry().first)) {
                visit(b.entry().first, static_cast<const V*>(nullptr), &b.entry().second);
                b.next();
            } else {
                if (!(a.entry().second == b.entry().second))
                    visit(a.entry().first, &a.entry().second, &b.entry().second);
                a.next();
                b.next();
            }
        }
    }

    friend bool operator==(const SharedMap& a, const SharedMap& b) {
        if (a.size() != b.size())
            return false;
        bool same = true;
        forEachDifference(a, b, [&same](const K&, const V*, const V*) { same = false; });
        return same;
    }
    friend bool operator!=(const SharedMap& a, const SharedMap& b) { return !(a == b); }

private:
    // A const walk over a map, chunk by chunk.
    class Cursor {
    public:
        explicit Cursor(const SharedMap& map) : chunks_(map.index_ ? map.index_->chunks : none()) {}
        bool done() const { return chunk_ == chunks_.size(); }
        bool atChunkStart() const { return pos_ == 0; }
        const Chunk* chunk() const { return chunks_[chunk_].get(); }
        const Entry& entry() const { return *chunks_[chunk_]->entries[pos_]; }
        void next() {
            if (++pos_ == chunks_[chunk_]->entries.size())
                skipChunk();
        }
        void skipChunk() {
            ++chunk_;
            pos_ = 0;
        }

    private:
        static const std::vector<ChunkPtr>& none() {
            static const std::vector<ChunkPtr> empty;
            return empty;
        }

        const std::vector<ChunkPtr>& chunks_;
        std::size_t chunk_ = 0;
        std::size_t pos_ = 0;
    };
    friend class Cursor;

    std::size_t chunkCount() const { return index_ ? index_->chunks.size() : 0; }

    // Where the key stands or would be inserted: its chunk and place in it.
    // A key past every entry goes to the end of the last chunk.
    std::pair<std::size_t, std::size_t> position(const K& key) const {
        if (!index_ || index_->chunks.empty())
            return {0, 0};
        const auto& chunks = index_->chunks;
        const auto chunk = std::partition_point(chunks.begin(), chunks.end() - 1, [&](const ChunkPtr& c) {
            return less_(c->entries.back()->first, key);
        });
        const auto& entries = (*chunk)->entries;
        const auto pos = std::partition_point(entries.begin(), entries.end(), [&](const std::unique_ptr<Entry>& e) {
            return less_(e->first, key);
        });
        const std::size_t c = static_cast<std::size_t>(chunk - chunks.begin());
        const std::size_t p = static_cast<std::size_t>(pos - entries.begin());
        // Only the last chunk can end before the key: the place is the map's end.
        return p == entries.size() ? std::make_pair(c + 1, std::size_t{0}) : std::make_pair(c, p);
    }

    bool holds(std::size_t chunk, std::size_t pos, const K& key) const {
        if (!index_ || chunk >= index_->chunks.size())
            return false;
        const auto& entries = index_->chunks[chunk]->entries;
        return pos < entries.size() && !less_(key, entries[pos]->first);
    }

    // The index and the chunk made this map's own; a copied chunk moves its
    // entries, which every iterator notices through the stamp.
    Chunk& own(std::size_t chunk) {
        ChunkPtr& held = ownIndex().chunks[chunk];
        if (held.use_count() > 1) {
            auto copy = std::make_shared<Chunk>();
            copy->entries.reserve(held->entries.size());
            for (const auto& entry : held->entries)
                copy->entries.push_back(std::make_unique<Entry>(*entry));
            held = std::move(copy);
            ++stamp_;
        }
        return *held;
    }

    // The index made this map's own; copying it keeps every entry's place.
    Index& ownIndex() {
        if (!index_)
            index_ = std::make_shared<Index>();
        else if (index_.use_count() > 1)
            index_ = std::make_shared<Index>(*index_);
        return *index_;
    }

    void insertAt(std::size_t& chunk, std::size_t& pos, const K& key) {
        if (ownIndex().chunks.empty())
            index_->chunks.push_back(std::make_shared<Chunk>());
        else if (chunk == index_->chunks.size()) {
            --chunk;
            pos = index_->chunks[chunk]->entries.size();
        }
        Chunk& target = own(chunk);
        target.entries.insert(target.entries.begin() + static_cast<std::ptrdiff_t>(pos),
                              std::make_unique<Entry>(key, V()));
        ++index_->size;
        ++stamp_;
        if (target.entries.size() <= kChunkLimit)
            return;
        const std::size_t half = split(chunk);
        if (pos >= half) {
            ++chunk;
            pos -= half;
        }
    }

    void eraseAt(std::size_t chunk, std::size_t pos) {
        Chunk& target = own(chunk);
        target.entries.erase(target.entries.begin() + static_cast<std::ptrdiff_t>(pos));
        --index_->size;
        ++stamp_;
        auto& chunks = index_->chunks;
        if (target.entries.empty()) {
            chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(chunk));
            return;
        }
        if (target.entries.size() >= kChunkLimit / 4 || chunks.size() == 1)
            return;
        // Merges a small chunk into its smaller neighbour.
        std::size_t keep = chunk == 0 ? 0 : chunk - 1;
        if (chunk > 0 && chunk + 1 < chunks.size() &&
            chunks[chunk + 1]->entries.size() < chunks[chunk - 1]->entries.size())
            keep = chunk;
        Chunk& first = own(keep);
        Chunk& second = own(keep + 1);
        for (auto& entry : second.entries)
            first.entries.push_back(std::move(entry));
        chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(keep) + 1);
        if (first.entries.size() > kChunkLimit)
            split(keep);
    }

    // Splits an owned, over-full chunk in two halves; returns the size of the first.
    std::size_t split(std::size_t chunk) {
        Chunk& target = *index_->chunks[chunk];
        auto upper = std::make_shared<Chunk>();
        const auto middle = target.entries.begin() + static_cast<std::ptrdiff_t>(target.entries.size() / 2);
        upper->entries.assign(std::make_move_iterator(middle), std::make_move_iterator(target.entries.end()));
        target.entries.erase(middle, target.entries.end());
        index_->chunks.insert(index_->chunks.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(upper));
        return target.entries.size();
    }

    std::shared_ptr<Index> index_;
    Compare less_{};
    // Changes whenever entries move: iterators find their place again.
    std::uint64_t stamp_ = 0;
};

}  // namespace Types
