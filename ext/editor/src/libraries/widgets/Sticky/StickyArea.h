#pragma once

#include "widgets/Sticky/LineGeometry.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QSet>

class QGraphicsItem;

// A layout area that sticks graphics items to snap points. It holds pointers
// to items that belong to their scene or parent item and only sets their
// positions. Kinds: free, magnetic and multi-level lines, grids and composite
// areas. GUI thread only.
class StickyArea : public QObject {
    Q_OBJECT

public:
    // Where an item goes in an area; a point is only used with its own area.
    struct StickyPoint {
        StickyArea* area = nullptr;
        QPointF pos;
        int level = 0;
        int index = -1;  // place in the item order or slot; -1 none
    };

    enum VerticalDirection { Downwards = 1, Upwards = -1 };

    explicit StickyArea(QObject* parent);
    ~StickyArea() override;

    virtual bool isAcceptable(QList<QGraphicsItem*> const& items) const;
    // Whether the area holds the item: by default one it has noted.
    virtual bool contains(QGraphicsItem const* item) const;
    virtual QList<QGraphicsItem*>::iterator begin() = 0;
    virtual QList<QGraphicsItem*>::iterator end() = 0;
    virtual QList<QGraphicsItem*>::const_iterator begin() const = 0;
    virtual QList<QGraphicsItem*>::const_iterator end() const = 0;
    virtual StickyPoint findStickyPoint(QPointF const& pos, QGraphicsItem* item) = 0;
    // The snap point for a group dragged by `item`.
    virtual StickyPoint findStickyPoint(QPointF const& pos, QGraphicsItem* item, QList<QGraphicsItem*> const& items);
    virtual StickyPoint itemPoint(QGraphicsItem* item) = 0;
    virtual QGraphicsItem* itemAt(StickyPoint const& point) = 0;
    virtual void insertItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& items);
    virtual void moveItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& items);
    // Arranges a dragged group around its anchor while it floats.
    virtual void alignItems(QGraphicsItem* item, QList<QGraphicsItem*>& items) const;
    virtual qreal width() const;
    virtual bool placeholderNeeded() const;
    // Whether the drop target stays on this area for dragged items covering `rect`.
    virtual bool isMovingHolded(QRectF const& rect) const;
    virtual void storeKeyState();
    virtual void resetKeyState();
    // An owner that moves or resizes an item the area holds tells it, so
    // that what the area keeps of its items' places and widths is made
    // again; the next layout places the item.
    virtual void noteItemChanged(QGraphicsItem* item);

    void setOrigin(QPointF const& origin);
    QPointF origin() const { return origin_; }
    void updateLayout(QGraphicsItem* item);
    void setVerticalDirection(VerticalDirection direction);
    VerticalDirection verticalDirection() const { return verticalDirection_; }
    void insertItem(StickyPoint const& point, QGraphicsItem* item, bool placeholder);
    void moveItem(StickyPoint const& point, QGraphicsItem* item);
    void removeItem(QGraphicsItem* item);
    void clear();
    void updateHeight();
    virtual qreal height() const;

    bool isPlaceholder(QGraphicsItem const* item) const;
    int count() const;
    // Counts the items put in, moved within, changed and taken out of the
    // area; a caller that keeps what it computed from them compares it.
    quint64 changes() const { return changes_; }

    // While locked, updateLayout does nothing; the move controller locks the
    // areas whose items it positions by hand.
    void setLayoutLocked(bool locked) { layoutLocked_ = locked; }
    bool isLayoutLocked() const { return layoutLocked_; }
    // With tracking on, layouts announce height changes.
    void setHeightTracking(bool tracking) { heightTracking_ = tracking; }
    // The composite that holds this area as one of its slots, told whenever
    // the area's items may have moved or changed; null for none.
    void setContainer(StickyArea* container) { container_ = container; }

signals:
    void heightChanged(double height);

protected:
    virtual void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) = 0;
    virtual void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) = 0;
    virtual void removeItemInternal(QGraphicsItem* item) = 0;
    virtual void updateLayoutInner(QGraphicsItem* item) = 0;

    // An area notes the items it takes and lets go of, so that `contains`
    // need not search its list.
    void noteHeld(QGraphicsItem* item) { held_.insert(item); }
    void noteReleased(QGraphicsItem* item) { held_.remove(item); }

    // One of the slots of this composite told that its items may have moved
    // or changed, or that it is going.
    virtual void noteSlotChanged(StickyArea* slot);
    virtual void noteSlotGone(StickyArea* slot);

    // The item's right edge in scene x.
    static qreal sceneRightEdge(QGraphicsItem const* item);
    // How far the item reaches from the origin the way the area grows;
    // negative when it lies wholly the other way.
    qreal verticalExtent(QGraphicsItem const* item) const;
    // The item's geometry relative to the origin, as the walks measure it.
    LineGeometry::Extent measure(QGraphicsItem const* item) const;

    // Position of each item of a group moved by the anchor's displacement, snapped.
    void placeGroup(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& items, bool insert);

private:
    void tellContainer();

    QPointF origin_;
    VerticalDirection verticalDirection_ = Downwards;
    QSet<QGraphicsItem*> placeholders_;
    QSet<QGraphicsItem*> held_;
    quint64 changes_ = 0;
    bool layoutLocked_ = false;
    bool heightTracking_ = false;
    qreal lastHeight_ = 0;
    StickyArea* container_ = nullptr;
};

// Comparisons of graphics items by scene position.
struct XOrder {
    bool operator()(QGraphicsItem const* a, QGraphicsItem const* b) const;
};
struct YOrder {
    bool operator()(QGraphicsItem const* a, QGraphicsItem const* b) const;
};
struct YXOrder {
    bool operator()(QGraphicsItem const* a, QGraphicsItem const* b) const;
};
