#include "widgets/Sticky/StickyFreeLine.h"

#include <QtWidgets/QGraphicsItem>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

StickyFreeLine::StickyFreeLine(QObject* parent) : StickyArea(parent) {}

StickyArea::StickyPoint StickyFreeLine::findStickyPoint(QPointF const& pos, QGraphicsItem*) {
    StickyPoint point;
    point.area = this;
    point.pos = QPointF(pos.x(), origin().y());
    auto const after = std::partition_point(items.cbegin(), items.cend(),
                                            [&pos](QGraphicsItem* i) { return i->scenePos().x() < pos.x(); });
    point.index = static_cast<int>(after - items.cbegin());
    return point;
}

StickyArea::StickyPoint StickyFreeLine::itemPoint(QGraphicsItem* item) {
    StickyPoint point;
    point.area = this;
    point.pos = item->scenePos();
    point.index = items.indexOf(item);
    return point;
}

QGraphicsItem* StickyFreeLine::itemAt(StickyPoint const& point) {
    return point.index >= 0 && point.index < items.size() ? items.at(point.index) : nullptr;
}

void StickyFreeLine::sortItems() {
    XOrder const order;
    if (!std::is_sorted(items.begin(), items.end(), order))
        std::stable_sort(items.begin(), items.end(), order);
}

void StickyFreeLine::placeAt(int index) {
    auto const start = items.begin();
    auto const at = start + index;
    qreal const x = (*at)->scenePos().x();
    auto const before = [x](QGraphicsItem* i) { return i->scenePos().x() < x; };
    auto const notAfter = [x](QGraphicsItem* i) { return !(x < i->scenePos().x()); };
    // The others, in x order, on both sides of the item.
    auto const lower = (std::partition_point(start, at, before) - start) +
                       (std::partition_point(at + 1, items.end(), before) - (at + 1));
    auto const upper = (std::partition_point(start, at, notAfter) - start) +
                       (std::partition_point(at + 1, items.end(), notAfter) - (at + 1));
    int const to = std::clamp(index, static_cast<int>(lower), static_cast<int>(upper));
    if (to < index)
        std::rotate(start + to, at, at + 1);
    else if (to > index)
        std::rotate(at, at + 1, start + to + 1);
}

int StickyFreeLine::indexOf(QGraphicsItem* item) const {
    qreal const x = item->scenePos().x();
    auto it = std::partition_point(items.cbegin(), items.cend(),
                                   [x](QGraphicsItem* i) { return i->scenePos().x() < x; });
    for (; it != items.cend() && !(x < (*it)->scenePos().x()); ++it)
        if (*it == item)
            return static_cast<int>(it - items.cbegin());
    return items.indexOf(item);
}

void StickyFreeLine::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    int const index = std::clamp(point.index, 0, static_cast<int>(items.size()));
    items.insert(index, item);
    noteHeld(item);
    noteUnplaced(item);
    item->setPos(point.pos);
    placeAt(index);
}

void StickyFreeLine::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    item->setPos(point.pos);
    // Out of its place now, so not found by its x.
    int const index = items.indexOf(item);
    if (index < 0)
        return;
    noteUnplaced(item);
    placeAt(index);
}

void StickyFreeLine::moveItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& group) {
    StickyArea::moveItems(point, item, group);
    // Each item was placed among others of the group not yet placed.
    if (group.size() > 1)
        sortItems();
}

void StickyFreeLine::noteItemChanged(QGraphicsItem* item) {
    StickyArea::noteItemChanged(item);
    int const index = items.indexOf(item);
    if (index < 0)
        return;
    noteUnplaced(item);
    placeAt(index);
}

void StickyFreeLine::removeItemInternal(QGraphicsItem* item) {
    items.removeAll(item);
    noteReleased(item);
    geometry.remove(item);
    unplaced.erase(item);
    forgetReach(item);
}

qreal StickyFreeLine::lineY(QGraphicsItem*) const {
    return origin().y();
}

qreal StickyFreeLine::lineSpacing() const {
    return 0;
}

void StickyFreeLine::noteUnplaced(QGraphicsItem* item) {
    forgetReach(item);
    qreal const reach = measure(item).reach;
    notedReach.emplace(item, reach);
    notedReaches.insert(reach);
    if (allUnplaced)
        return;
    geometry.remove(item);
    unplaced.insert(item);
}

bool StickyFreeLine::geometryKept() const {
    // Vertical extents measured the other way are of no use.
    return !allUnplaced && verticalDirection() == placedDirection;
}

template <class Better>
qreal StickyFreeLine::furthest(std::optional<qreal> kept, qreal LineGeometry::Extent::*field, Better better) const {
    bool const useKept = geometryKept();
    bool found = useKept && kept.has_value();
    qreal best = found ? *kept : 0;
    auto const visit = [&](QGraphicsItem* item) {
        qreal const value = measure(item).*field;
        if (!found || better(value, best))
            best = value;
        found = true;
    };
    if (useKept)
        std::for_each(unplaced.begin(), unplaced.end(), visit);
    else
        std::for_each(items.begin(), items.end(), visit);
    return best;
}

qreal StickyFreeLine::width() const {
    return furthest(geometry.furthestRight(), &LineGeometry::Extent::right, std::greater<>());
}

qreal StickyFreeLine::height() const {
    return furthest(geometry.furthestVertical(), &LineGeometry::Extent::vertical,
                    [](qreal a, qreal b) { return std::abs(a) > std::abs(b); });
}

void StickyFreeLine::forgetReach(QGraphicsItem* item) {
    const auto noted = notedReach.find(item);
    if (noted == notedReach.end())
        return;
    notedReaches.erase(notedReaches.find(noted->second));
    notedReach.erase(noted);
}

qreal StickyFreeLine::widestReach() const {
    // A reach is the item's own extent, whatever the line's direction: the
    // placed items' are kept, every other item was noted since.
    std::optional<qreal> widest = allUnplaced ? std::nullopt : geometry.widestReach();
    if (!notedReaches.empty() && (!widest || *notedReaches.rbegin() > *widest))
        widest = *notedReaches.rbegin();
    return widest.value_or(0);
}

bool StickyFreeLine::wholeLayoutDue() const {
    return allUnplaced || origin() != placedOrigin || verticalDirection() != placedDirection ||
           lineSpacing() != placedSpacing;
}

QList<QGraphicsItem*> StickyFreeLine::itemsToPlace() const {
    if (wholeLayoutDue())
        return items;
    return QList<QGraphicsItem*>(unplaced.begin(), unplaced.end());
}

void StickyFreeLine::updateLayoutInner(QGraphicsItem*) {
    bool const whole = wholeLayoutDue();
    qreal const left = origin().x();
    auto const place = [&](QGraphicsItem* item) {
        item->setPos(QPointF(std::max(left, item->pos().x()), lineY(item)));
        geometry.set(item, measure(item));
    };
    if (whole) {
        sortItems();
        geometry.clear();
        for (QGraphicsItem* item : items)
            place(item);
    } else {
        // The others are in place, and in x order: an item left of the
        // origin comes to it among the items at it in the same order.
        for (QGraphicsItem* item : unplaced)
            place(item);
    }
    unplaced.clear();
    notedReach.clear();
    notedReaches.clear();
    allUnplaced = false;
    placedOrigin = origin();
    placedDirection = verticalDirection();
    placedSpacing = lineSpacing();
}
