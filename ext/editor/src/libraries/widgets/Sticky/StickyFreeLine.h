#pragma once

#include "widgets/Sticky/StickyArea.h"

// A line whose items keep their own x (never left of the origin) at the
// origin's y; the items are held in x order. An owner that moves a held item
// notes it (noteItemChanged); a group moved by hand goes through moveItems.
class StickyFreeLine : public StickyArea {
public:
    explicit StickyFreeLine(QObject* parent);

    QList<QGraphicsItem*>::iterator begin() override { return items.begin(); }
    QList<QGraphicsItem*>::iterator end() override { return items.end(); }
    QList<QGraphicsItem*>::const_iterator begin() const override { return items.cbegin(); }
    QList<QGraphicsItem*>::const_iterator end() const override { return items.cend(); }
    using StickyArea::findStickyPoint;
    StickyPoint findStickyPoint(QPointF const& pos, QGraphicsItem* item) override;
    StickyPoint itemPoint(QGraphicsItem* item) override;
    QGraphicsItem* itemAt(StickyPoint const& point) override;
    void moveItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& group) override;
    void noteItemChanged(QGraphicsItem* item) override;

protected:
    void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void removeItemInternal(QGraphicsItem* item) override;
    void updateLayoutInner(QGraphicsItem* item) override;

    // The y an item takes in the layout pass: the origin's on a plain line.
    virtual qreal lineY(QGraphicsItem* item) const;
    void sortItems();
    // Puts the item at `index` where its x falls among the others, which are
    // in x order; among items of the same x it keeps its place, as a stable
    // sort would.
    void placeAt(int index);

    QList<QGraphicsItem*> items;
};
