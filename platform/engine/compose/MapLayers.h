#pragma once

#include <engine/compose/LayerPreroll.h>
#include <engine/compose/LayerTree.h>

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace Korvel::FF {

// Where MapLayers holds a layer in its orders.
struct LayerKey {
    int z = 0;
    long long position = 0;
    long long duration = 0;

    long long End() const { return position + duration; }
};

// A layer of a smart map: a stream placed at a time with a z-order, and the
// read state C of the map's kind (C::Reset() forgets it). Its position,
// z-order and duration change through MapLayers only.
template <class I, class C>
struct MapLayer {
    boost::intrusive_ptr<I> stream;
    long long position = 0;
    int z = 0;
    unsigned long long serial = 0;
    // The stream's duration when last asked, 0 when unknown.
    long long duration = 0;
    // The stream has been placed for the map's present run of reads.
    bool entered = false;
    // The map's round of questions in which the stream was last asked for its duration.
    unsigned long long asked = 0;
    C cursor;
    // The stream sought ahead of the layer's start; owns `stream` and
    // `cursor` while it runs.
    LayerPreroll preroll;

    long long End() const { return position + duration; }

    // MapLayers' bookkeeping.
    unsigned long long priority = 0;
    // Index in the list owning it, and in the list of those without a duration.
    std::size_t slot = 0;
    std::size_t unknownSlot = 0;
    // In the trees (or the list of those without a duration), under `settled`.
    bool placed = false;
    LayerKey settled;
    // Edited since MapLayers' last query.
    bool pending = false;
    // Taken off the map; freed by MapLayers' next query.
    bool removed = false;
    TreeLinks<MapLayer> inOrder;
    TreeLinks<MapLayer> byStart;
    TreeLinks<MapLayer> byEnd;
};

// Layer order, bottom to top: z-order, position, end, then the order of
// adding; of layers as MapLayers last settled them.
struct LayerOrder {
    template <class L>
    static auto Of(const L* layer) {
        return std::make_tuple(layer->settled.z, layer->settled.position, layer->settled.End(), layer->serial);
    }
    template <class L>
    bool operator()(const L* a, const L* b) const {
        return Of(a) < Of(b);
    }
};

// The layers of a smart map L (a MapLayer), kept in layer order, in start
// order and in end order, so that an edit of one layer costs logarithmic
// time whatever the number of the others. The next query after edits moves
// the edited layers to their new places, or sorts all layers anew when many
// changed. Layers without a duration lie in layer order only.
template <class L>
class MapLayers {
public:
    // A new layer at time 0 with z-order 0 and no duration.
    L* Add();
    void Place(L& layer, long long position);
    void Order(L& layer, int z);
    void Resize(L& layer, long long duration);
    // Takes the layer off; it is freed by the next query.
    void Remove(L& layer);

    std::size_t Count() {
        settle();
        return owned_.size();
    }
    template <class F>
    void ForEach(F visit) {
        settle();
        for (const auto& layer : owned_)
            visit(*layer);
    }
    // The bottom layer, or null.
    L* Bottom() {
        settle();
        return inOrder_.First();
    }
    // The layer that ends last, or null.
    L* LastEnding() {
        settle();
        return byEnd_.Last();
    }
    // The latest end of a layer, 0 when none has a duration.
    long long End() {
        const L* last = LastEnding();
        return last ? last->settled.End() : 0;
    }
    // The layers without a duration.
    const std::vector<L*>& Unknown() {
        settle();
        return unknown_;
    }
    // Replaces `out` with the layers covering `at`: units(position) <= at <
    // units(end), in start order. `units` must not decrease.
    template <class U>
    void Covering(long long at, U units, std::vector<L*>& out) {
        settle();
        out.clear();
        byStart_.Covering(at, units, out);
    }
    // Replaces `out` with the layers with a duration and after <
    // units(position) <= upTo, in start order. `units` must not decrease.
    template <class U>
    void Starting(long long after, long long upTo, U units, std::vector<L*>& out) {
        settle();
        out.clear();
        byStart_.Starting(after, upTo, units, out);
    }
    // The earliest of `next` and the starts and ends after `at`, in units.
    template <class U>
    long long NextEdge(long long at, U units, long long next);
    // The latest of `previous` and the starts and ends at or before `at`, in units.
    template <class U>
    long long PreviousEdge(long long at, U units, long long previous);

private:
    struct ByStart {
        static auto Of(const L* layer) { return std::make_pair(layer->settled.position, layer->serial); }
        bool operator()(const L* a, const L* b) const { return Of(a) < Of(b); }
    };
    struct ByEnd {
        static auto Of(const L* layer) { return std::make_pair(layer->settled.End(), layer->serial); }
        bool operator()(const L* a, const L* b) const { return Of(a) < Of(b); }
    };

    // settle() sorts every layer anew when more than BULK layers, and more
    // than one in BULK_SHARE, changed since the last.
    static constexpr std::size_t BULK = 64;
    static constexpr std::size_t BULK_SHARE = 4;

    // Puts the edited layers at their places and frees those taken off.
    void settle();
    // Notes the layer as edited, before its key changes.
    void unsettle(L& layer);
    // Puts the layer into the orders under its present key.
    void place(L& layer);
    // Takes the layer out of the orders.
    void unplace(L& layer);
    void drop(L& layer);
    // Sorts every layer into the orders, freeing those taken off.
    void rebuild();
    // Builds `tree` from the layers of `keyed` in the order of their keys.
    template <class K, class Tree>
    void assign(Tree& tree, std::vector<std::pair<K, L*>>& keyed);

    std::vector<std::unique_ptr<L>> owned_;
    LayerTree<L, &L::inOrder, LayerOrder> inOrder_;
    LayerTree<L, &L::byStart, ByStart, true> byStart_;
    LayerTree<L, &L::byEnd, ByEnd> byEnd_;
    std::vector<L*> unknown_;
    std::vector<L*> pending_;
    unsigned long long serial_ = 0;
    // Reused by rebuild().
    std::vector<L*> sorted_;
    std::vector<std::pair<decltype(LayerOrder::Of<L>(nullptr)), L*>> byOrderKey_;
    std::vector<std::pair<std::pair<long long, unsigned long long>, L*>> bySpanKey_;
};

template <class L>
L* MapLayers<L>::Add() {
    auto layer = std::make_unique<L>();
    layer->serial = serial_++;
    // A fixed mix of the serial: the trees stay balanced however layers come.
    unsigned long long mixed = layer->serial + 0x9e3779b97f4a7c15ULL;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    layer->priority = mixed ^ (mixed >> 31);
    layer->slot = owned_.size();
    L* added = layer.get();
    owned_.push_back(std::move(layer));
    unsettle(*added);
    return added;
}

template <class L>
void MapLayers<L>::Place(L& layer, long long position) {
    if (layer.position == position)
        return;
    unsettle(layer);
    layer.position = position;
}

template <class L>
void MapLayers<L>::Order(L& layer, int z) {
    if (layer.z == z)
        return;
    unsettle(layer);
    layer.z = z;
}

template <class L>
void MapLayers<L>::Resize(L& layer, long long duration) {
    if (layer.duration == duration)
        return;
    unsettle(layer);
    layer.duration = duration;
}

template <class L>
void MapLayers<L>::Remove(L& layer) {
    unsettle(layer);
    layer.removed = true;
}

template <class L>
void MapLayers<L>::unsettle(L& layer) {
    if (layer.pending)
        return;
    layer.pending = true;
    pending_.push_back(&layer);
}

template <class L>
void MapLayers<L>::settle() {
    if (pending_.empty())
        return;
    if (pending_.size() > BULK && pending_.size() * BULK_SHARE > owned_.size()) {
        rebuild();
        return;
    }
    for (L* layer : pending_) {
        layer->pending = false;
        if (layer->placed)
            unplace(*layer);
        if (layer->removed)
            drop(*layer);
        else
            place(*layer);
    }
    pending_.clear();
}

template <class L>
void MapLayers<L>::place(L& layer) {
    layer.placed = true;
    layer.settled = {layer.z, layer.position, layer.duration};
    inOrder_.Insert(&layer);
    if (layer.duration > 0) {
        byStart_.Insert(&layer);
        byEnd_.Insert(&layer);
    } else {
        layer.unknownSlot = unknown_.size();
        unknown_.push_back(&layer);
    }
}

template <class L>
void MapLayers<L>::unplace(L& layer) {
    layer.placed = false;
    inOrder_.Erase(&layer);
    if (layer.settled.duration > 0) {
        byStart_.Erase(&layer);
        byEnd_.Erase(&layer);
    } else {
        L* moved = unknown_.back();
        moved->unknownSlot = layer.unknownSlot;
        unknown_[layer.unknownSlot] = moved;
        unknown_.pop_back();
    }
}

template <class L>
void MapLayers<L>::drop(L& layer) {
    const std::size_t slot = layer.slot;
    if (slot + 1 != owned_.size()) {
        std::swap(owned_[slot], owned_.back());
        owned_[slot]->slot = slot;
    }
    owned_.pop_back();
}

template <class L>
void MapLayers<L>::rebuild() {
    for (L* layer : pending_)
        layer->pending = false;
    pending_.clear();
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const auto& layer) { return layer->removed; }),
                 owned_.end());
    unknown_.clear();
    byOrderKey_.clear();
    bySpanKey_.clear();
    for (std::size_t slot = 0; slot < owned_.size(); ++slot) {
        L& layer = *owned_[slot];
        layer.slot = slot;
        layer.placed = true;
        layer.settled = {layer.z, layer.position, layer.duration};
        byOrderKey_.emplace_back(LayerOrder::Of(&layer), &layer);
        if (layer.duration > 0) {
            bySpanKey_.emplace_back(ByStart::Of(&layer), &layer);
        } else {
            layer.unknownSlot = unknown_.size();
            unknown_.push_back(&layer);
        }
    }
    assign(inOrder_, byOrderKey_);
    assign(byStart_, bySpanKey_);
    for (auto& [key, layer] : bySpanKey_)
        key = ByEnd::Of(layer);
    assign(byEnd_, bySpanKey_);
}

template <class L>
template <class K, class Tree>
void MapLayers<L>::assign(Tree& tree, std::vector<std::pair<K, L*>>& keyed) {
    // Keys are unique: each has the layer's serial.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted_.clear();
    for (const auto& entry : keyed)
        sorted_.push_back(entry.second);
    tree.Assign(sorted_);
}

template <class L>
template <class U>
long long MapLayers<L>::NextEdge(long long at, U units, long long next) {
    settle();
    if (const L* start = byStart_.FirstNotBefore([&](const L* l) { return units(l->settled.position) <= at; }))
        next = std::min(next, units(start->settled.position));
    if (const L* end = byEnd_.FirstNotBefore([&](const L* l) { return units(l->settled.End()) <= at; }))
        next = std::min(next, units(end->settled.End()));
    return next;
}

template <class L>
template <class U>
long long MapLayers<L>::PreviousEdge(long long at, U units, long long previous) {
    settle();
    if (const L* start = byStart_.LastBefore([&](const L* l) { return units(l->settled.position) <= at; }))
        previous = std::max(previous, units(start->settled.position));
    if (const L* end = byEnd_.LastBefore([&](const L* l) { return units(l->settled.End()) <= at; }))
        previous = std::max(previous, units(end->settled.End()));
    return previous;
}

}  // namespace Korvel::FF
