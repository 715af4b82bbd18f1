#include "widgets/Sticky/StickyArea.h"

#include <QtWidgets/QGraphicsItem>

#include <cmath>
#include <set>

namespace {

bool nearlyEqual(qreal a, qreal b) {
    return std::abs(a - b) <= 1e-12;
}

}  // namespace

StickyArea::StickyArea(QObject* parent) : QObject(parent) {}

StickyArea::~StickyArea() {
    if (container_)
        container_->noteSlotGone(this);
}

bool StickyArea::isAcceptable(QList<QGraphicsItem*> const&) const {
    return true;
}

StickyArea::StickyPoint StickyArea::findStickyPoint(QPointF const& pos, QGraphicsItem* item,
                                                    QList<QGraphicsItem*> const&) {
    return findStickyPoint(pos, item);
}

void StickyArea::placeGroup(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& items,
                            bool insert) {
    ++changes_;
    QPointF const d = point.pos - item->scenePos();
    for (QGraphicsItem* i : items) {
        StickyPoint const own = findStickyPoint(i->scenePos() + d, i);
        if (insert)
            insertItemInternal(own, i);
        else
            moveItemInternal(own, i);
    }
    tellContainer();
}

void StickyArea::insertItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& items) {
    if (!items.isEmpty())
        placeGroup(point, item, items, true);
}

void StickyArea::moveItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& items) {
    if (!items.isEmpty())
        placeGroup(point, item, items, false);
}

void StickyArea::alignItems(QGraphicsItem*, QList<QGraphicsItem*>&) const {}

qreal StickyArea::width() const {
    QGraphicsItem const* rightmost = nullptr;
    qreal right = 0;
    for (auto it = begin(); it != end(); ++it) {
        qreal const edge = sceneRightEdge(*it);
        if (!rightmost || edge > right) {
            rightmost = *it;
            right = edge;
        }
    }
    return rightmost ? right - origin_.x() : 0;
}

bool StickyArea::placeholderNeeded() const {
    return true;
}

bool StickyArea::isMovingHolded(QRectF const&) const {
    return false;
}

void StickyArea::storeKeyState() {}

void StickyArea::resetKeyState() {}

void StickyArea::noteItemChanged(QGraphicsItem*) {
    ++changes_;
    tellContainer();
}

void StickyArea::noteSlotChanged(StickyArea*) {}

void StickyArea::noteSlotGone(StickyArea*) {}

void StickyArea::tellContainer() {
    if (container_)
        container_->noteSlotChanged(this);
}

void StickyArea::setOrigin(QPointF const& origin) {
    if (nearlyEqual(origin_.x(), origin.x()) && nearlyEqual(origin_.y(), origin.y()))
        return;
    updateLayout(nullptr);
    QPointF const d = origin - origin_;
    for (auto it = begin(); it != end(); ++it)
        (*it)->setPos((*it)->scenePos() + d);
    origin_ = origin;
    tellContainer();
}

void StickyArea::updateLayout(QGraphicsItem* item) {
    if (layoutLocked_)
        return;
    updateLayoutInner(item);
    tellContainer();
    if (heightTracking_)
        updateHeight();
}

void StickyArea::setVerticalDirection(VerticalDirection direction) {
    if (direction == verticalDirection_)
        return;
    verticalDirection_ = direction;
    updateLayout(nullptr);
}

bool StickyArea::contains(QGraphicsItem const* item) const {
    return held_.contains(const_cast<QGraphicsItem*>(item));
}

void StickyArea::insertItem(StickyPoint const& point, QGraphicsItem* item, bool placeholder) {
    ++changes_;
    insertItemInternal(point, item);
    if (placeholder)
        placeholders_.insert(item);
    tellContainer();
}

void StickyArea::moveItem(StickyPoint const& point, QGraphicsItem* item) {
    ++changes_;
    moveItemInternal(point, item);
    tellContainer();
}

void StickyArea::removeItem(QGraphicsItem* item) {
    ++changes_;
    removeItemInternal(item);
    placeholders_.remove(item);
    tellContainer();
}

void StickyArea::clear() {
    ++changes_;
    std::set<QGraphicsItem*> const held(begin(), end());
    for (QGraphicsItem* item : held) {
        removeItemInternal(item);
        placeholders_.remove(item);
    }
    tellContainer();
}

void StickyArea::updateHeight() {
    qreal const h = height();
    bool const unchanged = (std::abs(lastHeight_) <= 1e-12 && std::abs(h) <= 1e-12)
                           || std::abs(lastHeight_ - h) * 1e12 <= std::min(std::abs(lastHeight_), std::abs(h));
    if (unchanged)
        return;
    lastHeight_ = h;
    emit heightChanged(h);
}

qreal StickyArea::height() const {
    bool found = false;
    qreal best = 0;
    for (auto it = begin(); it != end(); ++it) {
        qreal const extent = verticalExtent(*it);
        if (!found || std::abs(extent) > std::abs(best)) {
            found = true;
            best = extent;
        }
    }
    return best;
}

qreal StickyArea::sceneRightEdge(QGraphicsItem const* item) {
    QRectF const r = item->boundingRect();
    return item->mapToScene(QPointF(r.x() + r.width(), r.y())).x();
}

qreal StickyArea::verticalExtent(QGraphicsItem const* item) const {
    QRectF const r = item->boundingRect();
    return verticalDirection_ == Downwards ? item->mapToScene(QPointF(r.x(), r.y() + r.height())).y() - origin_.y()
                                           : origin_.y() - item->mapToScene(r.topLeft()).y();
}

LineGeometry::Extent StickyArea::measure(QGraphicsItem const* item) const {
    QRectF const r = item->boundingRect();
    LineGeometry::Extent extent;
    extent.right = sceneRightEdge(item) - origin_.x();
    extent.vertical = verticalExtent(item);
    extent.reach = r.x() + r.width();
    return extent;
}

bool StickyArea::isPlaceholder(QGraphicsItem const* item) const {
    return placeholders_.contains(const_cast<QGraphicsItem*>(item));
}

int StickyArea::count() const {
    return static_cast<int>(end() - begin());
}

bool XOrder::operator()(QGraphicsItem const* a, QGraphicsItem const* b) const {
    return a->scenePos().x() < b->scenePos().x();
}

bool YOrder::operator()(QGraphicsItem const* a, QGraphicsItem const* b) const {
    return a->scenePos().y() < b->scenePos().y();
}

bool YXOrder::operator()(QGraphicsItem const* a, QGraphicsItem const* b) const {
    QPointF const pa = a->scenePos();
    QPointF const pb = b->scenePos();
    if (pa.y() < pb.y())
        return true;
    if (pa.y() > pb.y())
        return false;
    return pa.x() < pb.x();
}
