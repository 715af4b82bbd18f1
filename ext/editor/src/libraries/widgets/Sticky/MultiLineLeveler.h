#pragma once

#include <QtWidgets/QGraphicsItem>

#include <map>
#include <set>

// Stacks items that overlap horizontally on levels: two overlapping items
// never share a level, one of them goes one level up and the push cascades.
template <class Item>
struct MultiLineLeveler;

template <>
struct MultiLineLeveler<QGraphicsItem*> {
    // Items by the x of their pos(); equal x keep their insertion order.
    struct PositionOrder {
        bool operator()(QGraphicsItem* a, QGraphicsItem* b) const { return a->pos().x() < b->pos().x(); }
    };
    using Level = std::multiset<QGraphicsItem*, PositionOrder>;
    using LevelMap = std::map<int, Level>;
    using Active = std::set<QGraphicsItem*>;

    // Resolves the overlaps of every level, bottom up. Without keepLevels the
    // levels are first renumbered 0, 1, 2, ...; active items keep their
    // place against inactive ones.
    static void activate(LevelMap& map, QGraphicsItem* const& item, bool keepLevels) {
        Active active;
        if (item)
            active.insert(item);
        activate(map, std::move(active), keepLevels);
    }

    static void activate(LevelMap& map, Active active, bool keepLevels) {
        LevelMap work;
        if (keepLevels) {
            work.swap(map);
        } else {
            int n = 0;
            for (auto& entry : map)
                work[n++].swap(entry.second);
        }
        for (auto it = work.begin(); it != work.end(); ++it)
            resolveCollisions(work, it->first, active);
        map.swap(work);
    }

    static void resolveCollisions(LevelMap& map, int level, Active& active) {
        Level& items = map[level];
        qreal right = 0.0;
        auto last = items.end();
        auto it = items.begin();
        while (it != items.end()) {
            if (last == items.end() || right <= (*it)->pos().x()) {
                last = it;
                right = rightEdge(*it);
                ++it;
            } else if (active.count(*it) == 0) {
                active.insert(*it);
                it = moveToLevel(map, it, level, level + 1);
            } else {
                active.insert(*last);
                moveToLevel(map, last, level, level + 1);
                last = it;
                right = rightEdge(*it);
                ++it;
            }
        }
    }

    static Level::iterator moveToLevel(LevelMap& map, Level::iterator it, int from, int to) {
        QGraphicsItem* item = *it;
        auto next = map[from].erase(it);
        map[to].insert(item);
        return next;
    }

    static qreal rightEdge(QGraphicsItem* item) {
        QRectF const r = item->boundingRect();
        return item->pos().x() + r.x() + r.width();
    }
};

using LevelMap = MultiLineLeveler<QGraphicsItem*>::LevelMap;
