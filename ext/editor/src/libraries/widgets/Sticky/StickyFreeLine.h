#pragma once

#include "widgets/Sticky/LineGeometry.h"
#include "widgets/Sticky/StickyArea.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

// A line whose items keep their own x (never left of the origin) at the
// origin's y; the items are held in x order. An owner that moves or resizes
// a held item notes it (noteItemChanged); a group moved by hand goes through
// moveItems. A layout pass places only the items put in, moved or noted
// since the last one, or every item once the origin, the direction or the
// line's spacing changed.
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
    qreal width() const override;
    qreal height() const override;

protected:
    void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void removeItemInternal(QGraphicsItem* item) override;
    void updateLayoutInner(QGraphicsItem* item) override;

    // The y an item takes in the layout pass: the origin's on a plain line.
    virtual qreal lineY(QGraphicsItem* item) const;
    // What spaces the items' lines apart; a change lays out every item.
    virtual qreal lineSpacing() const;
    void sortItems();
    // Puts the item at `index` where its x falls among the others, which are
    // in x order; among items of the same x it keeps its place, as a stable
    // sort would.
    void placeAt(int index);
    // The next layout pass places the item; its geometry is measured again.
    void noteUnplaced(QGraphicsItem* item);
    // The items the next layout pass places.
    QList<QGraphicsItem*> itemsToPlace() const;
    // How far the widest item reaches right of its x.
    qreal widestReach() const;
    // The item's index, found by its x.
    int indexOf(QGraphicsItem* item) const;

    QList<QGraphicsItem*> items;

private:
    bool geometryKept() const;
    void forgetReach(QGraphicsItem* item);
    bool wholeLayoutDue() const;
    // The best by `better` of an extent's field over the items: the kept
    // one and the unplaced items' measured now; 0 without items.
    template <class Better>
    qreal furthest(std::optional<qreal> kept, qreal LineGeometry::Extent::*field, Better better) const;

    // The placed items' geometry; the items in `unplaced` (every item while
    // `allUnplaced`) are measured when asked for.
    LineGeometry geometry;
    std::unordered_set<QGraphicsItem*> unplaced;
    bool allUnplaced = true;
    // How far each item noted since the last layout pass reaches, measured
    // when noted (a change of its width is noted after it), with those
    // reaches in order: the widest is known without measuring them again.
    std::unordered_map<QGraphicsItem*, qreal> notedReach;
    std::multiset<qreal> notedReaches;
    // What the last layout pass placed the items by.
    QPointF placedOrigin;
    VerticalDirection placedDirection = Downwards;
    qreal placedSpacing = 0;
};
