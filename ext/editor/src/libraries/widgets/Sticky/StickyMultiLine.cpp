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
    if (!found)
        setLevel(item, 0);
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
    placedItems.clear();
}

void StickyMultiLine::resetKeyState() {
    keyStored = false;
    keyChanges.clear();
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
}

std::optional<int> StickyMultiLine::keyLevel(QGraphicsItem* item) const {
    return keyChanges.value(item, std::nullopt);
}

void StickyMultiLine::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    StickyFreeLine::insertItemInternal(point, item);
    setLevel(item, point.level);
    lastPlacedItem = item;
    placedItems.insert(item);
    updateLevelCache();
}

void StickyMultiLine::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    StickyFreeLine::moveItemInternal(point, item);
    setLevel(item, point.level);
    lastPlacedItem = item;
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
    if (lastPlacedItem == item)
        lastPlacedItem = nullptr;
    updateLevelCache();
}

void StickyMultiLine::updateLevelCache() {
    if (isLayoutLocked())
        return;
    // The items are held in x order, so each level's set takes them at its end.
    LevelMap map;
    for (QGraphicsItem* item : items) {
        std::optional<int> const key = item != lastPlacedItem ? keyLevel(item) : std::nullopt;
        int const level = key ? *key : itemLevels.value(item, 0);
        auto& row = map[level];
        row.insert(row.end(), item);
    }
    Leveler::Active active(placedItems.begin(), placedItems.end());
    if (lastPlacedItem)
        active.insert(lastPlacedItem);
    Leveler::activate(map, std::move(active), true);

    for (auto const& entry : map)
        for (QGraphicsItem* item : entry.second)
            setLevel(item, entry.first);
    // Only the line's items keep a level.
    if (itemLevels.size() != items.size()) {
        std::set<QGraphicsItem*> const held(items.begin(), items.end());
        itemLevels.retain([&](QGraphicsItem* item) {
            if (held.count(item) != 0)
                return true;
            noteKeyLevel(item);
            return false;
        });
    }
    for (QGraphicsItem* item : placedItems)
        keyChanges.insert(item, itemLevels.value(item, 0));
    lastPlacedItem = nullptr;
}

void StickyMultiLine::updateLayoutInner(QGraphicsItem* item) {
    qreal const left = origin().x();
    for (QGraphicsItem* i : items)
        if (i->pos().x() < left)
            i->setX(left);
    if (item) {
        lastPlacedItem = item;
        updateLevelCache();
    }
    StickyFreeLine::updateLayoutInner(item);
}
