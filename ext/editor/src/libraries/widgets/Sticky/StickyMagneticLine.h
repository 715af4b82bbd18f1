#pragma once

#include "widgets/Sticky/StickyArea.h"

#include <limits>
#include <vector>

// A line whose items are packed end to end from the origin in list order,
// each taking its duration; drops snap to the boundary at or left of the pointer.
// The line keeps the edges its items' durations give: an owner that changes
// a held item's duration, or moves it, notes it (noteItemChanged).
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
    void noteItemChanged(QGraphicsItem* item) override;
    // The sum of the items' durations.
    qreal itemsLength() const;

    // The length an item takes on the line: its bounding width.
    virtual qreal itemDuration(QGraphicsItem* item) const;

protected:
    void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void removeItemInternal(QGraphicsItem* item) override;
    void updateLayoutInner(QGraphicsItem* item) override;

    QList<QGraphicsItem*> items;

private:
    // What the items' durations give, as of a count of changes and an origin.
    struct Edges {
        bool made = false;
        quint64 changes = 0;
        qreal left = 0;
        std::vector<qreal> starts;  // each item's place, then the end of the last
        std::vector<qreal> snaps;   // the origin, then the running ends of the items a drop snaps to
        std::vector<qreal> reach;   // the furthest of the snaps up to each
        std::vector<int> snapsBefore;  // how many snaps the items before each give, then all
        int outdatedFrom = 0;  // the first item the edges may be out of date from
    };
    // Made again from the first item changed since they were made.
    Edges const& edges() const;
    // After a placeholder moved between `first` and before `last`, places the
    // items from `first` on again as far as they changed; the index after the
    // last changed.
    int shiftStarts(int first, int last);
    // The items from `first` up to before `last` may be out of place, and
    // the edges from `first` out of date.
    void markMoved(int first, int last = std::numeric_limits<int>::max());

    mutable Edges edges_;
    int movedFirst = 0;
    int movedLast = 0;
};

// The point at which the group's top-left corner would be if `anchor` were at
// `pos`; shared by the kinds that snap a group by its corner.
QPointF groupCornerPosition(QPointF const& pos, QGraphicsItem* anchor, QList<QGraphicsItem*> const& group);
