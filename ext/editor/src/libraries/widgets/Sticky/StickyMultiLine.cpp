#include "widgets/Sticky/StickyMultiLine.h"

#include <algorithm>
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
    int best = itemLevels.first();
    int top = best;
    auto consider = [&](int candidate) {
        if (std::abs(pos.y() - levelY(best)) > std::abs(pos.y() - levelY(candidate)))
            best = candidate;
    };
    for (int candidate : itemLevels) {
        consider(candidate);
        top = std::max(top, candidate);
    }
    consider(top + 1);
    point.level = best;
    point.pos.setY(levelY(best));
    return point;
}

StickyArea::StickyPoint StickyMultiLine::itemPoint(QGraphicsItem* item) {
    StickyPoint point = StickyFreeLine::itemPoint(item);
    auto found = itemLevels.find(item);
    if (found == itemLevels.end())
        found = itemLevels.insert(item, 0);
    point.level = found.value();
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
    keyLevels = itemLevels;
    placedItems.clear();
}

void StickyMultiLine::resetKeyState() {
    keyLevels.clear();
    placedItems.clear();
}

void StickyMultiLine::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    StickyFreeLine::insertItemInternal(point, item);
    itemLevels.insert(item, point.level);
    lastPlacedItem = item;
    placedItems.insert(item);
    updateLevelCache();
}

void StickyMultiLine::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    StickyFreeLine::moveItemInternal(point, item);
    itemLevels.insert(item, point.level);
    lastPlacedItem = item;
    updateLevelCache();
}

void StickyMultiLine::removeItemInternal(QGraphicsItem* item) {
    StickyFreeLine::removeItemInternal(item);
    itemLevels.remove(item);
    keyLevels.remove(item);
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
    bool const useKey = !keyLevels.isEmpty();
    for (QGraphicsItem* item : items) {
        int level = 0;
        auto key = useKey && item != lastPlacedItem ? keyLevels.constFind(item) : keyLevels.cend();
        if (key != keyLevels.cend()) {
            level = key.value();
        } else {
            auto current = itemLevels.constFind(item);
            level = current != itemLevels.cend() ? current.value() : 0;
        }
        auto& row = map[level];
        row.insert(row.end(), item);
    }
    Leveler::Active active(placedItems.begin(), placedItems.end());
    if (lastPlacedItem)
        active.insert(lastPlacedItem);
    Leveler::activate(map, std::move(active), true);

    // Most levels stay as they were: update the entries in place when the
    // map holds exactly the line's items, rebuild it otherwise.
    bool inPlace = itemLevels.size() == items.size();
    if (inPlace) {
        for (auto const& entry : map) {
            for (QGraphicsItem* item : entry.second) {
                auto found = itemLevels.find(item);
                if (found == itemLevels.end()) {
                    inPlace = false;
                    break;
                }
                found.value() = entry.first;
            }
            if (!inPlace)
                break;
        }
    }
    if (!inPlace) {
        itemLevels.clear();
        for (auto const& entry : map)
            for (QGraphicsItem* item : entry.second)
                itemLevels.insert(item, entry.first);
    }
    for (QGraphicsItem* item : placedItems)
        keyLevels.insert(item, itemLevels.value(item, 0));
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
