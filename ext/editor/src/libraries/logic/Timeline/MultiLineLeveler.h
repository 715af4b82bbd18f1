#pragma once

#include <map>
#include <set>

// Stacks items on numbered levels so that items of one level never overlap
// in time. An item type T has `from` and `to` (its span; items that only
// touch do not overlap) and an order, std::less<T>, that tells items apart.
// Levels map a level number to its items in position order: by `from`, an
// item with the same `from` as others after them.
template <class T>
class MultiLineLeveler {
public:
    struct PositionOrder {
        bool operator()(const T& a, const T& b) const { return a.from < b.from; }
    };
    using Line = std::multiset<T, PositionOrder>;
    using Levels = std::map<int, Line>;

    // Places `item`, which keeps its level against the items it overlaps,
    // unless the item is empty (T{}), which only renumbers and resolves.
    static void activate(Levels& levels, const T& item, bool keepLevels) {
        std::set<T> moved;
        if (!(item == T{}))
            moved.insert(item);
        activate(levels, moved, keepLevels);
    }

    // Unless `keepLevels`, first renumbers the levels 0, 1, 2, ... in their
    // order; then resolves every level from the top, including the levels
    // that the pushed items create. The items of `moved` take precedence on
    // their level; every pushed item joins them.
    static void activate(Levels& levels, std::set<T> moved, bool keepLevels) {
        if (!keepLevels)
            renumber(levels);
        for (auto level = levels.begin(); level != levels.end(); ++level)
            resolveCollisions(levels, level->first, moved);
    }

    // Walks level L in position order and pushes one level down each item
    // that overlaps the last item staying on L; when the overlapping item is
    // in `moved`, the item before it goes instead.
    static void resolveCollisions(Levels& levels, int level, std::set<T>& moved) {
        Line& line = levels[level];
        auto it = line.begin();
        if (it == line.end())
            return;
        double end = it->to;
        for (++it; it != line.end();) {
            if (!(end > it->from)) {
                end = it->to;
                ++it;
            } else if (moved.count(*it)) {
                const auto before = std::prev(it);
                moved.insert(*before);
                moveToLevel(levels, before, level, level + 1);
                end = it->to;
                ++it;
            } else {
                moved.insert(*it);
                it = moveToLevel(levels, it, level, level + 1);
            }
        }
    }

    // Moves the item into level `to` (created when missing) in position
    // order; returns the item that followed it on level `from`.
    static typename Line::iterator moveToLevel(Levels& levels, typename Line::iterator it, int from, int to) {
        Line& source = levels[from];
        levels[to].insert(*it);
        return source.erase(it);
    }

private:
    static void renumber(Levels& levels) {
        Levels renumbered;
        int next = 0;
        for (auto& entry : levels)
            renumbered[next++] = std::move(entry.second);
        levels = std::move(renumbered);
    }
};
