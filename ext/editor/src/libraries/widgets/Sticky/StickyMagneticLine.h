#pragma once

#include "widgets/Sticky/StickyArea.h"

// A line whose items are packed end to end from the origin in list order,
// each taking its duration; drops snap to the boundary at or left of the pointer.
class StickyMagneticLine : public StickyArea {
public:
    explicit StickyMagneticLine(QObject* parent);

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

    // The length an item takes on the line: its bounding width.
    virtual qreal itemDuration(QGraphicsItem* item) const;

protected:
    void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void removeItemInternal(QGraphicsItem* item) override;
    void updateLayoutInner(QGraphicsItem* item) override;

    QList<QGraphicsItem*> items;
};

// The point at which the group's top-left corner would be if `anchor` were at
// `pos`; shared by the kinds that snap a group by its corner.
QPointF groupCornerPosition(QPointF const& pos, QGraphicsItem* anchor, QList<QGraphicsItem*> const& group);
