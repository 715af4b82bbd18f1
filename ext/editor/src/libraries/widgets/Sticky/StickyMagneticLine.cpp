#include "widgets/Sticky/StickyMagneticLine.h"

#include <QtWidgets/QGraphicsItem>

#include <algorithm>
#include <limits>

QPointF groupCornerPosition(QPointF const& pos, QGraphicsItem* anchor, QList<QGraphicsItem*> const& group) {
    QRectF united;
    for (QGraphicsItem* i : group)
        united |= i->sceneBoundingRect();
    return pos + united.topLeft() - anchor->scenePos();
}

StickyMagneticLine::StickyMagneticLine(QObject* parent) : StickyArea(parent) {}

StickyMagneticLine::Edges const& StickyMagneticLine::edges() const {
    bool const sameOrigin = edges_.made && edges_.left == origin().x();
    if (sameOrigin && edges_.changes == changes())
        return edges_;
    // The items before the first changed one keep their edges.
    int const from = sameOrigin ? std::min(edges_.outdatedFrom, static_cast<int>(items.size())) : 0;
    edges_.made = true;
    edges_.changes = changes();
    edges_.left = origin().x();
    edges_.outdatedFrom = std::numeric_limits<int>::max();
    if (from == 0) {
        edges_.starts.assign(1, origin().x());
        edges_.snapsBefore.assign(1, 1);
        edges_.snaps.assign(1, origin().x());
        edges_.reach.assign(1, origin().x());
    } else {
        edges_.starts.resize(from + 1);
        edges_.snapsBefore.resize(from + 1);
        edges_.snaps.resize(edges_.snapsBefore.back());
        edges_.reach.resize(edges_.snapsBefore.back());
    }
    qreal x = edges_.starts.back();
    qreal edge = edges_.snaps.back();
    for (int n = from; n < items.size(); ++n) {
        QGraphicsItem* i = items.at(n);
        qreal const duration = itemDuration(i);
        x += duration;
        edges_.starts.push_back(x);
        // Placeholders and items that add no length give no edge.
        qreal const next = edge + duration;
        if (!isPlaceholder(i) && next != edge) {
            edge = next;
            edges_.snaps.push_back(edge);
            edges_.reach.push_back(std::max(edges_.reach.back(), edge));
        }
        edges_.snapsBefore.push_back(static_cast<int>(edges_.snaps.size()));
    }
    return edges_;
}

int StickyMagneticLine::shiftStarts(int first, int last) {
    std::vector<qreal>& starts = edges_.starts;
    int const count = static_cast<int>(items.size());
    int i = first;
    qreal x = starts[i];
    // Past the moved items, the sum of the same durations in another order
    // may round apart: the places go on until one is as it was.
    for (; i < count; ++i) {
        x += itemDuration(items.at(i));
        if (i + 1 >= last && starts[i + 1] == x)
            break;
        starts[i + 1] = x;
    }
    edges_.changes = changes();
    return std::min(i + 1, count);
}

StickyArea::StickyPoint StickyMagneticLine::findStickyPoint(QPointF const& pos, QGraphicsItem*) {
    // The edge before the first running end beyond the point.
    Edges const& e = edges();
    auto const beyond = std::upper_bound(e.reach.begin() + 1, e.reach.end(), pos.x());
    int const index = static_cast<int>(beyond - e.reach.begin()) - 1;
    StickyPoint point;
    point.area = this;
    point.pos = QPointF(e.snaps[index], origin().y());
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
    return items.isEmpty() ? 0 : edges().starts.back();
}

qreal StickyMagneticLine::itemsLength() const {
    return edges().starts.back() - origin().x();
}

void StickyMagneticLine::noteItemChanged(QGraphicsItem* item) {
    StickyArea::noteItemChanged(item);
    int const index = items.indexOf(item);
    if (index >= 0)
        markMoved(index);
}

void StickyMagneticLine::markMoved(int first, int last) {
    edges_.outdatedFrom = std::min(edges_.outdatedFrom, first);
    if (movedFirst >= movedLast) {
        movedFirst = first;
        movedLast = last;
        return;
    }
    movedFirst = std::min(movedFirst, first);
    movedLast = std::max(movedLast, last);
}

qreal StickyMagneticLine::itemDuration(QGraphicsItem* item) const {
    return item->boundingRect().width();
}

void StickyMagneticLine::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    int const index = point.index < 0 || point.index >= items.size() ? static_cast<int>(items.size()) : point.index;
    markMoved(index);
    items.insert(index, item);
    noteHeld(item);
}

void StickyMagneticLine::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    int const from = items.indexOf(item);
    if (from < 0)
        return;
    int const to = std::clamp(point.index, 0, static_cast<int>(items.size()) - 1);
    // A placeholder leaves the snap edges as they were, and the places of
    // the items between its two places only, when they were known before
    // this change.
    bool const known = edges_.made && edges_.left == origin().x() &&
                       (edges_.changes == changes() || edges_.changes + 1 == changes());
    items.move(from, to);
    int const first = std::min(from, to);
    int last = std::max(from, to) + 1;
    if (known && isPlaceholder(item))
        last = shiftStarts(first, last);
    // One moved to its own place is laid out again; after a placeholder's
    // move the snaps stay, but not which items give them.
    markMoved(first, last);
}

void StickyMagneticLine::removeItemInternal(QGraphicsItem* item) {
    int const index = items.indexOf(item);
    if (index >= 0) {
        markMoved(index);
        items.removeAt(index);
    }
    noteReleased(item);
}

void StickyMagneticLine::updateLayoutInner(QGraphicsItem*) {
    // Only the items from the first one moved since the last layout.
    Edges const& e = edges();
    int const last = std::min(movedLast, static_cast<int>(items.size()));
    for (int i = movedFirst; i < last; ++i)
        items.at(i)->setPos(QPointF(e.starts[i], origin().y()));
    movedFirst = movedLast = 0;
}
