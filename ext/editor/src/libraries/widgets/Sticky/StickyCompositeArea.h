#pragma once

#include "widgets/Sticky/StickyArea.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

#include <functional>
#include <set>
#include <unordered_set>

// An area made of other areas, its slots, each with the root item it belongs
// to. A drop goes to the slot whose own snap point is nearest; the composite
// keeps a flat list of what it placed so that it acts as one area. A layout
// pass lays out the slots added, or put in, moved in or taken out of through
// the composite, since the last one. Its width and height are kept from its
// items' geometry, measured again for the items changed since: the slots tell
// the composite of their changes, and owners of the changes they make by hand.
class StickyCompositeArea : public StickyArea {
public:
    explicit StickyCompositeArea(QObject* parent);
    ~StickyCompositeArea() override;

    // The one slot that takes an item, when the owner knows it; a slot it
    // names must accept the item, and no other slot may. Items it names no
    // slot for are offered to every slot.
    using SlotFinder = std::function<StickyArea*(QGraphicsItem* item)>;
    void setSlotFinder(SlotFinder finder);

    void addStickySlot(StickyArea* area, QGraphicsItem* root);
    void removeStickySlot(StickyArea* area);
    QGraphicsItem* rootOf(QGraphicsItem* item);
    StickyArea* itemSlot(QGraphicsItem* item) const;

    bool isAcceptable(QList<QGraphicsItem*> const& items) const override;
    QList<QGraphicsItem*>::iterator begin() override { return items.begin(); }
    QList<QGraphicsItem*>::iterator end() override { return items.end(); }
    QList<QGraphicsItem*>::const_iterator begin() const override { return items.cbegin(); }
    QList<QGraphicsItem*>::const_iterator end() const override { return items.cend(); }
    using StickyArea::findStickyPoint;
    StickyPoint findStickyPoint(QPointF const& pos, QGraphicsItem* item) override;
    StickyPoint itemPoint(QGraphicsItem* item) override;
    QGraphicsItem* itemAt(StickyPoint const& point) override;
    qreal width() const override;
    qreal height() const override;
    void noteItemChanged(QGraphicsItem* item) override;

protected:
    void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void removeItemInternal(QGraphicsItem* item) override;
    void updateLayoutInner(QGraphicsItem* item) override;
    void noteSlotChanged(StickyArea* slot) override;
    void noteSlotGone(StickyArea* slot) override;

    QList<QGraphicsItem*> items;
    QMap<int, StickyArea*> slotAreas;
    QMap<StickyArea*, int> areaSlots;
    QMap<int, QGraphicsItem*> slotRoots;

private:
    SlotFinder slotFinder;
    // The slot area each item was placed in, whether or not it is a slot
    // still, and the item's place in `items`.
    struct Placement {
        StickyArea* area = nullptr;
        int place = 0;
    };
    QHash<QGraphicsItem const*, Placement> placements;
    std::set<int> changedSlots;
    // The items' geometry as last measured, the direction it was measured
    // in, and the items to measure again.
    mutable LineGeometry geometry;
    mutable VerticalDirection measuredDirection = Downwards;
    mutable std::unordered_set<QGraphicsItem*> unmeasured;

    // Slot number of the slot holding the item that the composite placed, or -1.
    int slotOf(QGraphicsItem const* item) const;
    // Measures again what changed since the geometry was measured.
    void measureChanged() const;
};
