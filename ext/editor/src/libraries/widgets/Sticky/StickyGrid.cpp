#include "widgets/Sticky/StickyGrid.h"

#include "widgets/Sticky/StickyMagneticLine.h"

#include <QtWidgets/QGraphicsItem>

#include <algorithm>
#include <cmath>

StickyGrid::StickyGrid(QObject* parent) : StickyArea(parent) {}

void StickyGrid::setDirection(Direction value) {
    direction = value;
    updateLayout(nullptr);
}

void StickyGrid::setWidth(double width) {
    gridWidth = width;
    if (direction == Horizontal)
        updateLayout(nullptr);
}

void StickyGrid::setHeight(double height) {
    gridHeight = height;
    if (direction == Vertical)
        updateLayout(nullptr);
}

void StickyGrid::setSpacing(QPointF const& value) {
    if (std::abs(value.x() - spacing.x()) <= 1e-12 && std::abs(value.y() - spacing.y()) <= 1e-12)
        return;
    spacing = value;
    updateLayout(nullptr);
}

QRectF StickyGrid::rect() const {
    QRectF united;
    for (QGraphicsItem* i : items) {
        QRectF const b = i->boundingRect();
        united |= QRectF(i->pos() + b.topLeft(), b.size());
    }
    return united;
}

QSizeF StickyGrid::size() const {
    return rect().size();
}

void StickyGrid::sortItems(std::function<bool(QGraphicsItem*, QGraphicsItem*)> const& lessThan) {
    std::sort(items.begin(), items.end(), lessThan);
    updateLayout(nullptr);
}

bool StickyGrid::contains(QGraphicsItem const* item) const {
    return items.contains(const_cast<QGraphicsItem*>(item));
}

StickyArea::StickyPoint StickyGrid::findStickyPoint(QPointF const& pos, QGraphicsItem*) {
    StickyPoint point;
    point.area = this;
    point.pos = origin();
    point.index = 0;
    auto manhattan = [&pos](QPointF const& p) { return std::abs(p.x() - pos.x()) + std::abs(p.y() - pos.y()); };
    qreal best = manhattan(origin());
    for (int i = 0; i < items.size(); ++i) {
        QPointF const p = items.at(i)->scenePos();
        qreal const d = manhattan(p);
        if (d < best) {
            best = d;
            point.pos = p;
            point.index = i;
        }
    }
    return point;
}

StickyArea::StickyPoint StickyGrid::findStickyPoint(QPointF const& pos, QGraphicsItem* item,
                                                    QList<QGraphicsItem*> const& group) {
    if (group.isEmpty())
        return findStickyPoint(pos, item);
    return findStickyPoint(groupCornerPosition(pos, item, group), item);
}

StickyArea::StickyPoint StickyGrid::itemPoint(QGraphicsItem* item) {
    StickyPoint point;
    point.area = this;
    point.pos = item->scenePos();
    point.index = items.indexOf(item);
    return point;
}

QGraphicsItem* StickyGrid::itemAt(StickyPoint const& point) {
    if (items.isEmpty())
        return nullptr;
    return items.at(std::clamp(point.index, 0, static_cast<int>(items.size()) - 1));
}

void StickyGrid::insertItems(StickyPoint const& point, QGraphicsItem*, QList<QGraphicsItem*> const& group) {
    for (int i = group.size() - 1; i >= 0; --i)
        insertItem(point, group.at(i), false);
}

void StickyGrid::alignItems(QGraphicsItem* item, QList<QGraphicsItem*>& group) const {
    if (!group.contains(item))
        return;
    std::stable_sort(group.begin(), group.end(),
                     [this](QGraphicsItem* a, QGraphicsItem* b) { return items.indexOf(a) < items.indexOf(b); });
    QPointF p = item->scenePos();
    QPointF const step = item->mapToScene(QPointF(5, -5)) - p;
    for (int i = 0; i < group.size(); ++i) {
        if (i <= 4)
            p += step;
        group.at(i)->setPos(p);
    }
}

qreal StickyGrid::width() const {
    return gridWidth;
}

void StickyGrid::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    if (point.index < 0 || point.index >= items.size())
        items.append(item);
    else
        items.insert(point.index, item);
    item->setPos(point.pos);
}

void StickyGrid::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    int const from = items.indexOf(item);
    if (from < 0)
        return;
    items.move(from, std::clamp(point.index, 0, static_cast<int>(items.size()) - 1));
    item->setPos(point.pos);
}

void StickyGrid::removeItemInternal(QGraphicsItem* item) {
    items.removeAll(item);
}

void StickyGrid::updateLayoutInner(QGraphicsItem*) {
    QPointF cursor = origin();
    qreal rowHeight = 0;
    qreal columnWidth = 0;
    for (QGraphicsItem* item : items) {
        QRectF const r = item->boundingRect();
        if (direction == Horizontal) {
            if ((cursor.x() - origin().x()) + r.width() > gridWidth) {
                cursor.ry() += rowHeight + spacing.y();
                cursor.rx() = origin().x();
                rowHeight = 0;
            }
            item->setPos(cursor);
            cursor.rx() += r.width() + spacing.x();
        } else if (direction == Vertical) {
            if ((cursor.y() - origin().y()) + r.height() > gridHeight) {
                cursor.rx() += columnWidth + spacing.x();
                cursor.ry() = origin().y();
                columnWidth = 0;
            }
            item->setPos(cursor);
            cursor.ry() += r.height() + spacing.y();
        }
        rowHeight = std::max(rowHeight, r.height());
        columnWidth = std::max(columnWidth, r.width());
    }
}
