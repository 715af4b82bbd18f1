#include "widgets/Sticky/StickyFreeLine.h"

#include <QtWidgets/QGraphicsItem>

#include <algorithm>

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

void StickyFreeLine::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    int const index = std::clamp(point.index, 0, static_cast<int>(items.size()));
    items.insert(index, item);
    noteHeld(item);
    item->setPos(point.pos);
    placeAt(index);
}

void StickyFreeLine::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    item->setPos(point.pos);
    int const index = items.indexOf(item);
    if (index >= 0)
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
    if (index >= 0)
        placeAt(index);
}

void StickyFreeLine::removeItemInternal(QGraphicsItem* item) {
    items.removeAll(item);
    noteReleased(item);
}

qreal StickyFreeLine::lineY(QGraphicsItem*) const {
    return origin().y();
}

void StickyFreeLine::updateLayoutInner(QGraphicsItem*) {
    if (items.isEmpty())
        return;
    sortItems();
    qreal const left = origin().x();
    for (QGraphicsItem* item : items)
        item->setPos(QPointF(std::max(left, item->pos().x()), lineY(item)));
}
