#include "widgets/Sticky/StickyMagneticLine.h"

#include <QtWidgets/QGraphicsItem>

#include <algorithm>

QPointF groupCornerPosition(QPointF const& pos, QGraphicsItem* anchor, QList<QGraphicsItem*> const& group) {
    QRectF united;
    for (QGraphicsItem* i : group)
        united |= i->sceneBoundingRect();
    return pos + united.topLeft() - anchor->scenePos();
}

StickyMagneticLine::StickyMagneticLine(QObject* parent) : StickyArea(parent) {}

StickyArea::StickyPoint StickyMagneticLine::findStickyPoint(QPointF const& pos, QGraphicsItem*) {
    StickyPoint point;
    point.area = this;
    point.pos = origin();
    point.index = 0;
    if (items.isEmpty())
        return point;

    // The candidates (the origin, then the running ends) only grow: the
    // walk stops at the first one beyond the point.
    qreal edge = origin().x();
    int index = 0;
    for (QGraphicsItem* i : items) {
        if (isPlaceholder(i))
            continue;
        qreal const next = edge + itemDuration(i);
        if (next == edge)
            continue;
        if (next > pos.x())
            break;
        edge = next;
        ++index;
    }
    point.pos = QPointF(edge, origin().y());
    point.index = index;
    return point;
}

StickyArea::StickyPoint StickyMagneticLine::findStickyPoint(QPointF const& pos, QGraphicsItem* item,
                                                            QList<QGraphicsItem*> const& group) {
    if (group.isEmpty())
        return findStickyPoint(pos, item);
    return findStickyPoint(groupCornerPosition(pos, item, group), item);
}

StickyArea::StickyPoint StickyMagneticLine::itemPoint(QGraphicsItem* item) {
    StickyPoint point;
    point.area = this;
    point.pos = item->scenePos();
    point.index = items.indexOf(item);
    return point;
}

QGraphicsItem* StickyMagneticLine::itemAt(StickyPoint const& point) {
    if (items.isEmpty())
        return nullptr;
    return items.at(std::clamp(point.index, 0, static_cast<int>(items.size()) - 1));
}

void StickyMagneticLine::insertItems(StickyPoint const& point, QGraphicsItem*, QList<QGraphicsItem*> const& group) {
    StickyArea* area = point.area ? point.area : this;
    qreal offset = 0;
    for (QGraphicsItem* i : group) {
        StickyPoint const own = area->findStickyPoint(point.pos + QPointF(offset, 0), i);
        area->insertItem(own, i, false);
        QRectF const r = i->boundingRect();
        offset += r.x() + r.width();
    }
}

void StickyMagneticLine::alignItems(QGraphicsItem* item, QList<QGraphicsItem*>& group) const {
    int const k = group.indexOf(item);
    if (k < 0)
        return;
    QPointF p = item->scenePos();
    for (int i = k - 1; i >= 0; --i) {
        p.rx() -= itemDuration(group.at(i));
        group.at(i)->setPos(p);
    }
    p = item->scenePos() + QPointF(itemDuration(item), 0);
    for (int i = k + 1; i < group.size(); ++i) {
        group.at(i)->setPos(p);
        p.rx() += itemDuration(group.at(i));
    }
}

qreal StickyMagneticLine::width() const {
    if (items.isEmpty())
        return 0;
    qreal w = origin().x();
    for (QGraphicsItem* i : items)
        w += itemDuration(i);
    return w;
}

qreal StickyMagneticLine::itemDuration(QGraphicsItem* item) const {
    return item->boundingRect().width();
}

void StickyMagneticLine::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    if (point.index < 0 || point.index >= items.size())
        items.append(item);
    else
        items.insert(point.index, item);
    noteHeld(item);
}

void StickyMagneticLine::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    int const from = items.indexOf(item);
    if (from < 0)
        return;
    items.move(from, std::clamp(point.index, 0, static_cast<int>(items.size()) - 1));
}

void StickyMagneticLine::removeItemInternal(QGraphicsItem* item) {
    items.removeAll(item);
    noteReleased(item);
}

void StickyMagneticLine::updateLayoutInner(QGraphicsItem*) {
    qreal x = origin().x();
    for (QGraphicsItem* i : items) {
        i->setPos(QPointF(x, origin().y()));
        x += itemDuration(i);
    }
}
