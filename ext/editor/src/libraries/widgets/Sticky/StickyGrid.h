#pragma once

#include "widgets/Sticky/StickyArea.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <functional>

// Flows its items into rows (or columns) with a fixed spacing, wrapping at
// the grid's width (or height); a drag snaps to the nearest item's slot and
// a dragged group is shown as a cascading pile.
class StickyGrid : public StickyArea {
public:
    enum Direction { Vertical = 0, Horizontal = 1 };

    explicit StickyGrid(QObject* parent);

    void setDirection(Direction direction);
    void setWidth(double width);
    void setHeight(double height);
    void setSpacing(QPointF const& spacing);
    QRectF rect() const;
    QSizeF size() const;
    void sortItems(std::function<bool(QGraphicsItem*, QGraphicsItem*)> const& lessThan);

    bool contains(QGraphicsItem const* item) const override;
    QList<QGraphicsItem*>::iterator begin() override { return items.begin(); }
    QList<QGraphicsItem*>::iterator end() override { return items.end(); }
    QList<QGraphicsItem*>::const_iterator begin() const override { return items.cbegin(); }
    QList<QGraphicsItem*>::const_iterator end() const override { return items.cend(); }
    StickyPoint findStickyPoint(QPointF const& pos, QGraphicsItem* item) override;
    StickyPoint findStickyPoint(QPointF const& pos, QGraphicsItem* item, QList<QGraphicsItem*> const& group) override;
    StickyPoint itemPoint(QGraphicsItem* item) override;
    QGraphicsItem* itemAt(StickyPoint const& point) override;
    void insertItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& group) override;
    void alignItems(QGraphicsItem* item, QList<QGraphicsItem*>& group) const override;
    qreal width() const override;

protected:
    void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void removeItemInternal(QGraphicsItem* item) override;
    void updateLayoutInner(QGraphicsItem* item) override;

    Direction direction = Horizontal;
    QList<QGraphicsItem*> items;
    qreal gridWidth = -1;
    qreal gridHeight = -1;
    QPointF spacing;
};
