#include "widgets/Sticky/StickyFreeLine.h"

#include <QtWidgets/QGraphicsItem>

#include <algorithm>

StickyFreeLine::StickyFreeLine(QObject* parent) : StickyArea(parent) {}

StickyArea::StickyPoint StickyFreeLine::findStickyPoint(QPointF const& pos, QGraphicsItem*) {
    StickyPoint point;
    point.area = this;
    point.pos = QPointF(pos.x(), origin().y());
    int index = 0;
    for (QGraphicsItem* i : items) {
        if (!(i->scenePos().x() < pos.x()))
            break;
        ++index;
    }
    point.index = index;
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

void StickyFreeLine::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    items.insert(std::clamp(point.index, 0, static_cast<int>(items.size())), item);
    noteHeld(item);
    item->setPos(point.pos);
    sortItems();
}

void StickyFreeLine::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    item->setPos(point.pos);
    sortItems();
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
