#include "widgets/Sticky/StickyMultiLine.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

using Leveler = MultiLineLeveler<QGraphicsItem*>;

LevelMap getLevelMap(QMap<QGraphicsItem*, int> const& levels) {
    LevelMap map;
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        map[it.value()].insert(it.key());
    Leveler::activate(map, nullptr, false);
    return map;
}

int itemLevel(LevelMap const& map, QGraphicsItem* item) {
    for (auto const& entry : map)
        if (std::find(entry.second.begin(), entry.second.end(), item) != entry.second.end())
            return entry.first;
    return -1;
}

StickyMultiLine::StickyMultiLine(QObject* parent) : StickyFreeLine(parent) {}

qreal StickyMultiLine::levelHeight() const {
    return 30.0;
}

qreal StickyMultiLine::levelY(int level) const {
    qreal const step = level * levelHeight();
    return verticalDirection() == Downwards ? origin().y() + step : origin().y() - step;
}

qreal StickyMultiLine::lineY(QGraphicsItem* item) const {
    return levelY(itemLevels.value(item, 0));
}

qreal StickyMultiLine::lineSpacing() const {
    return levelHeight();
}

QMap<QGraphicsItem*, int> StickyMultiLine::getLevelState(QList<QGraphicsItem*> const& group) const {
    int const sign = verticalDirection() == Downwards ? 1 : -1;
    QMap<QGraphicsItem*, int> state;
    for (QGraphicsItem* item : group)
        state.insert(item, static_cast<int>(item->scenePos().y() * sign));
    return state;
}

StickyArea::StickyPoint StickyMultiLine::findStickyPoint(QPointF const& pos, QGraphicsItem* item) {
    StickyPoint point = StickyFreeLine::findStickyPoint(pos, item);
    if (itemLevels.isEmpty())
        return point;
    point.level = nearestLevel(pos.y());
    point.pos.setY(levelY(point.level));
    return point;
}

int StickyMultiLine::nearestLevel(qreal y) const {
    std::map<int, int> const& levels = itemLevels.occupied();
    if (levels.empty())
        return 0;
    int best = levels.begin()->first;
    auto consider = [&](int candidate) {
        qreal const now = std::abs(y - levelY(best));
        qreal const there = std::abs(y - levelY(candidate));
        if (there < now || (there == now && candidate < best))
            best = candidate;
    };
    // The distance grows both ways from the level at y: the nearest occupied
    // level is next to where y falls among them.
    if (qreal const step = levelHeight(); step != 0) {
        qreal const sign = verticalDirection() == Downwards ? 1 : -1;
        qreal const at = std::clamp((y - origin().y()) * sign / step, -1e9, 1e9);
        auto it = levels.lower_bound(static_cast<int>(std::floor(at)));
        if (it != levels.begin())
            consider(std::prev(it)->first);
        if (it != levels.end()) {
            consider(it->first);
            if (std::next(it) != levels.end())
                consider(std::next(it)->first);
        }
    }
    consider(levels.rbegin()->first + 1);
    return best;
}

StickyArea::StickyPoint StickyMultiLine::itemPoint(QGraphicsItem* item) {
    StickyPoint point = StickyFreeLine::itemPoint(item);
    std::optional<int> const found = itemLevels.find(item);
    if (!found) {
        setLevel(item, 0);
        unleveled.insert(item);
    }
    point.level = found.value_or(0);
    return point;
}

void StickyMultiLine::insertItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& group) {
    if (group.isEmpty())
        return;
    LevelMap const rows = getLevelMap(getLevelState(group));
    int const anchorRow = std::max(0, itemLevel(rows, item));
    int const offset = std::max(0, point.level - anchorRow);
    QPointF const d = point.pos - item->scenePos();
    std::vector<std::pair<int, QGraphicsItem*>> order;
    for (auto const& row : rows)
        for (QGraphicsItem* i : row.second)
            order.emplace_back(row.first, i);
    for (auto const& [row, i] : order) {
        StickyPoint own = findStickyPoint(i->scenePos() + d, i);
        own.level = row + offset;
        insertItem(own, i, false);
        storeKeyState();
    }
}

void StickyMultiLine::moveItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& group) {
    if (group.isEmpty())
        return;
    QPointF const d = point.pos - item->scenePos();
    QList<StickyPoint> targets;
    for (QGraphicsItem* i : group)
        targets.append(findStickyPoint(i->scenePos() + d, i));
    for (int n = 0; n < group.size(); ++n) {
        moveItem(targets.at(n), group.at(n));
        storeKeyState();
    }
    // Each item was placed among others of the group not yet placed.
    if (group.size() > 1)
        sortItems();
}

void StickyMultiLine::alignItems(QGraphicsItem* item, QList<QGraphicsItem*>& group) const {
    if (group.isEmpty())
        return;
    LevelMap const rows = getLevelMap(getLevelState(group));
    int const anchorRow = std::max(0, itemLevel(rows, item));
    qreal const y0 = item->pos().y();
    std::vector<std::pair<int, QGraphicsItem*>> order;
    for (auto const& row : rows)
        for (QGraphicsItem* i : row.second)
            order.emplace_back(row.first, i);
    for (auto const& [row, i] : order) {
        int const d = verticalDirection() == Downwards ? row - anchorRow : anchorRow - row;
        i->setY(y0 + d * levelHeight());
    }
}

void StickyMultiLine::storeKeyState() {
    keyStored = true;
    keyChanges.clear();
    displaced.clear();
    placedItems.clear();
}

void StickyMultiLine::resetKeyState() {
    keyStored = false;
    keyChanges.clear();
    displaced.clear();
    placedItems.clear();
}

void StickyMultiLine::noteKeyLevel(QGraphicsItem* item) {
    if (keyStored && !keyChanges.contains(item))
        keyChanges.insert(item, itemLevels.find(item));
}

void StickyMultiLine::setLevel(QGraphicsItem* item, int level) {
    if (itemLevels.find(item) == level)
        return;
    noteKeyLevel(item);
    itemLevels.set(item, level);
    noteUnplaced(item);
    std::optional<int> const key = keyLevel(item);
    if (key && *key != level)
        displaced.insert(item);
    else
        displaced.erase(item);
}

void StickyMultiLine::noteItemChanged(QGraphicsItem* item) {
    StickyFreeLine::noteItemChanged(item);
    unleveled.insert(item);
}

std::optional<int> StickyMultiLine::keyLevel(QGraphicsItem* item) const {
    return keyChanges.value(item, std::nullopt);
}

void StickyMultiLine::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    StickyFreeLine::insertItemInternal(point, item);
    setLevel(item, point.level);
    lastPlacedItem = item;
    placedItems.insert(item);
    unleveled.insert(item);
    updateLevelCache();
}

void StickyMultiLine::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    StickyFreeLine::moveItemInternal(point, item);
    setLevel(item, point.level);
    lastPlacedItem = item;
    unleveled.insert(item);
    updateLevelCache();
}

void StickyMultiLine::removeItemInternal(QGraphicsItem* item) {
    StickyFreeLine::removeItemInternal(item);
    itemLevels.remove(item);
    // The key no longer holds the item.
    if (keyStored)
        keyChanges.insert(item, std::nullopt);
    else
        keyChanges.remove(item);
    placedItems.erase(item);
    unleveled.erase(item);
    displaced.erase(item);
    if (lastPlacedItem == item)
        lastPlacedItem = nullptr;
    updateLevelCache();
}

void StickyMultiLine::relevel(int first, int last) {
    // The items are held in x order, so each level's set takes them at its end.
    LevelMap map;
    for (int n = first; n < last; ++n) {
        QGraphicsItem* item = items.at(n);
        std::optional<int> const key = item != lastPlacedItem ? keyLevel(item) : std::nullopt;
        int const level = key ? *key : itemLevels.value(item, 0);
        auto& row = map[level];
        row.insert(row.end(), item);
    }
    // Only the run's items are leveled: the placed ones outside it don't count.
    Leveler::Active active;
    for (int n = first; n < last; ++n)
        if (placedItems.count(items.at(n)) != 0)
            active.insert(items.at(n));
    if (lastPlacedItem)
        active.insert(lastPlacedItem);
    Leveler::activate(map, std::move(active), true);
    for (auto const& entry : map)
        for (QGraphicsItem* item : entry.second)
            setLevel(item, entry.first);
}

// Two runs never overlap, so the leveler's pass over every level resolves
// each run as it would alone: a run's first item on a level is clear of all
// before it. Items of one x fall in one run, which keeps their order.
int StickyMultiLine::runStart(int index, qreal reach) const {
    int start = index;
    while (start > 0) {
        qreal const x = items.at(start)->pos().x();
        int blocker = -1;
        for (int n = start - 1; n >= 0; --n) {
            QGraphicsItem* other = items.at(n);
            qreal const otherX = other->pos().x();
            // It and every item before it end left of x.
            if (otherX + reach < x)
                break;
            if (!(otherX < x) || Leveler::rightEdge(other) > x) {
                blocker = n;
                break;
            }
        }
        if (blocker < 0)
            return start;
        start = blocker;
    }
    return 0;
}

int StickyMultiLine::runEnd(int first, int index) const {
    qreal right = 0;
    qreal furthestX = 0;
    int const count = static_cast<int>(items.size());
    for (int n = first; n < count; ++n) {
        QGraphicsItem* item = items.at(n);
        qreal const x = item->pos().x();
        if (n > index && x >= right && x > furthestX)
            return n;
        right = n == first ? Leveler::rightEdge(item) : std::max(right, Leveler::rightEdge(item));
        furthestX = n == first ? x : std::max(furthestX, x);
    }
    return count;
}

std::vector<std::pair<int, int>> StickyMultiLine::changedRuns() const {
    std::vector<int> changed;
    auto const note = [&](QGraphicsItem* item) {
        if (int const index = item && contains(item) ? indexOf(item) : -1; index >= 0)
            changed.push_back(index);
    };
    std::for_each(unleveled.begin(), unleveled.end(), note);
    std::for_each(displaced.begin(), displaced.end(), note);
    note(lastPlacedItem);
    std::sort(changed.begin(), changed.end());
    // An item's right edge is its x and its reach, rounded: a little more
    // only looks further.
    qreal const widest = std::max<qreal>(0, widestReach());
    qreal const reach = widest + widest * 1e-9 + 1e-9;
    std::vector<std::pair<int, int>> runs;
    for (auto it = changed.begin(); it != changed.end();) {
        int const first = runStart(*it, reach);
        int const last = runEnd(first, *it);
        runs.emplace_back(first, last);
        it = std::lower_bound(it, changed.end(), last);
    }
    return runs;
}

void StickyMultiLine::updateLevelCache() {
    if (isLayoutLocked())
        return;
    // Only the releveled runs' items can have changed their level.
    std::vector<std::pair<int, int>> runs;
    if (allUnleveled || origin() != leveledOrigin)
        runs.emplace_back(0, static_cast<int>(items.size()));
    else
        runs = changedRuns();
    for (auto const& [first, last] : runs)
        relevel(first, last);
    unleveled.clear();
    allUnleveled = false;
    leveledOrigin = origin();

    // Only the line's items keep a level.
    if (itemLevels.size() != items.size()) {
        std::set<QGraphicsItem*> const held(items.begin(), items.end());
        itemLevels.retain([&](QGraphicsItem* item) {
            if (held.count(item) != 0)
                return true;
            noteKeyLevel(item);
            displaced.erase(item);
            return false;
        });
    }
    for (auto const& [first, last] : runs)
        for (int n = first; n < last; ++n)
            if (QGraphicsItem* item = items.at(n); placedItems.count(item) != 0) {
                keyChanges.insert(item, itemLevels.value(item, 0));
                displaced.erase(item);
            }
    lastPlacedItem = nullptr;
}

void StickyMultiLine::updateLayoutInner(QGraphicsItem* item) {
    qreal const left = origin().x();
    for (QGraphicsItem* i : itemsToPlace())
        if (i->pos().x() < left) {
            i->setX(left);
            unleveled.insert(i);
        }
    if (item) {
        lastPlacedItem = item;
        unleveled.insert(item);
        updateLevelCache();
    }
    StickyFreeLine::updateLayoutInner(item);
}
