#pragma once

#include <algorithm>
#include <vector>

namespace Korvel::FF {

// A layer's place in one LayerTree.
template <class L>
struct TreeLinks {
    L* left = nullptr;
    L* right = nullptr;
    // The latest end of the layers of this subtree, in a tree of spans.
    long long latestEnd = 0;
};

// A treap of layers L threaded through their member Links, in the strict
// order Less gives; L has a fixed random-like `priority` and `settled`, its
// key with position and End(). Insert and Erase take logarithmic time and
// allocate nothing. In a tree of Spans every subtree knows the latest end
// of its layers, so in start order the layers covering a time are found
// without visiting the others. A layer's key must not change while it is in
// the tree.
template <class L, TreeLinks<L> L::*Links, class Less, bool Spans = false>
class LayerTree {
public:
    void Insert(L* layer) {
        links(layer) = {};
        root_ = insert(root_, layer);
    }
    void Erase(L* layer) { root_ = erase(root_, layer); }
    // Replaces the content with `sorted`, which is in the tree's order, in
    // linear time.
    void Assign(const std::vector<L*>& sorted);

    L* First() const {
        L* node = root_;
        while (node && links(node).left)
            node = links(node).left;
        return node;
    }
    L* Last() const {
        L* node = root_;
        while (node && links(node).right)
            node = links(node).right;
        return node;
    }
    // The first layer for which `before` is false; `before` holds for a
    // prefix of the order.
    template <class P>
    L* FirstNotBefore(P before) const {
        L* found = nullptr;
        for (L* node = root_; node;) {
            if (before(node)) {
                node = links(node).right;
            } else {
                found = node;
                node = links(node).left;
            }
        }
        return found;
    }
    // The last layer for which `before` holds; it holds for a prefix.
    template <class P>
    L* LastBefore(P before) const {
        L* found = nullptr;
        for (L* node = root_; node;) {
            if (before(node)) {
                found = node;
                node = links(node).right;
            } else {
                node = links(node).left;
            }
        }
        return found;
    }
    // For a tree of Spans in start order: appends the layers with
    // units(position) <= at < units(End()) to `out`, in start order. `units`
    // must not decrease.
    template <class U>
    void Covering(long long at, U units, std::vector<L*>& out) const {
        static_assert(Spans, "only a tree of spans knows where its layers end");
        covering(root_, at, units, out);
    }

    // For a tree in start order: appends the layers with after <
    // units(position) <= upTo to `out`, in start order. `units` must not
    // decrease.
    template <class U>
    void Starting(long long after, long long upTo, U units, std::vector<L*>& out) const {
        starting(root_, after, upTo, units, out);
    }

private:
    static TreeLinks<L>& links(L* layer) { return layer->*Links; }

    // Recomputes what the node knows of its subtree.
    static void update(L* node) {
        if constexpr (Spans) {
            long long latest = node->settled.End();
            if (L* left = links(node).left)
                latest = std::max(latest, links(left).latestEnd);
            if (L* right = links(node).right)
                latest = std::max(latest, links(right).latestEnd);
            links(node).latestEnd = latest;
        }
    }

    // Splits the subtree `node` into the layers before `key` and those
    // after it; `key` is not in the subtree.
    static void split(L* node, const L* key, L*& before, L*& after) {
        if (!node) {
            before = after = nullptr;
            return;
        }
        if (Less()(node, key)) {
            split(links(node).right, key, links(node).right, after);
            before = node;
        } else {
            split(links(node).left, key, before, links(node).left);
            after = node;
        }
        update(node);
    }

    // Joins two subtrees, every layer of `before` lying before `after`'s.
    static L* merge(L* before, L* after) {
        if (!before)
            return after;
        if (!after)
            return before;
        if (before->priority > after->priority) {
            links(before).right = merge(links(before).right, after);
            update(before);
            return before;
        }
        links(after).left = merge(before, links(after).left);
        update(after);
        return after;
    }

    static L* insert(L* node, L* layer) {
        if (!node || layer->priority > node->priority) {
            split(node, layer, links(layer).left, links(layer).right);
            update(layer);
            return layer;
        }
        if (Less()(layer, node))
            links(node).left = insert(links(node).left, layer);
        else
            links(node).right = insert(links(node).right, layer);
        update(node);
        return node;
    }

    static L* erase(L* node, L* layer) {
        if (!node)
            return nullptr;
        if (node == layer)
            return merge(links(node).left, links(node).right);
        if (Less()(layer, node))
            links(node).left = erase(links(node).left, layer);
        else
            links(node).right = erase(links(node).right, layer);
        update(node);
        return node;
    }

    static void updateAll(L* node) {
        if (!node)
            return;
        updateAll(links(node).left);
        updateAll(links(node).right);
        update(node);
    }

    template <class U>
    static void covering(L* node, long long at, U units, std::vector<L*>& out) {
        while (node && units(links(node).latestEnd) > at) {
            covering(links(node).left, at, units, out);
            // The right subtree starts later still.
            if (units(node->settled.position) > at)
                return;
            if (units(node->settled.End()) > at)
                out.push_back(node);
            node = links(node).right;
        }
    }

    template <class U>
    static void starting(L* node, long long after, long long upTo, U units, std::vector<L*>& out) {
        while (node) {
            const long long start = units(node->settled.position);
            // The left subtree starts earlier still.
            if (start <= after) {
                node = links(node).right;
                continue;
            }
            starting(links(node).left, after, upTo, units, out);
            if (start > upTo)
                return;
            out.push_back(node);
            node = links(node).right;
        }
    }

    L* root_ = nullptr;
    // The right spine while Assign builds.
    std::vector<L*> spine_;
};

template <class L, TreeLinks<L> L::*Links, class Less, bool Spans>
void LayerTree<L, Links, Less, Spans>::Assign(const std::vector<L*>& sorted) {
    spine_.clear();
    for (L* layer : sorted) {
        links(layer) = {};
        L* below = nullptr;
        while (!spine_.empty() && spine_.back()->priority < layer->priority) {
            below = spine_.back();
            spine_.pop_back();
        }
        links(layer).left = below;
        if (!spine_.empty())
            links(spine_.back()).right = layer;
        spine_.push_back(layer);
    }
    root_ = spine_.empty() ? nullptr : spine_.front();
    spine_.clear();
    if constexpr (Spans)
        updateAll(root_);
}

}  // namespace Korvel::FF
