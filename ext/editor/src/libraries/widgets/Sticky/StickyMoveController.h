#pragma once

#include "widgets/Sticky/StickyArea.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtWidgets/QGraphicsObject>

// Drags connected graphics items between sticky areas. It watches their mouse
// events through scene event filters: past the drag distance it lifts the
// dragged item and the other selected items of its area, shows a placeholder
// in the area that would receive them, carries selected items of other areas
// along inside their own areas, and drops the lifted items where the
// placeholder stands. The scene's ordinary handling of selected movable items
// moves the lifted items with the mouse. The owner adds it to its items' scene.
class StickyMoveController : public QGraphicsObject {
    Q_OBJECT

public:
    explicit StickyMoveController(QObject* parent);
    ~StickyMoveController() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

    void connectStickyArea(StickyArea* area);
    void disconnectStickyArea(StickyArea* area);
    // Watches the item's mouse events through a scene event filter, or, for
    // an item that hands its scene events to `forwardedSceneEvent` itself,
    // without one: a scene walks all its filters on every removal of an item.
    void connectItem(QGraphicsItem* item, bool forwardsEvents = false);
    // What a filter would answer for an event that a forwarding item got.
    bool forwardedSceneEvent(QGraphicsItem* item, QEvent* event);
    // Stops watching the item and forgets it in a running drag; a drag whose
    // dragged item goes ends at once, as an abort.
    void disconnectItem(QGraphicsItem* item);
    bool dragInProgress() const;
    StickyArea* findArea(QGraphicsItem const* item) const;
    void abortDrag();
    StickyArea::StickyPoint targetPoint() const { return target; }
    QGraphicsItem* placeholder() const { return placeholderItem; }
    QList<QGraphicsItem*> moving() const { return movingItems; }

    static QRectF itemsRect(QList<QGraphicsItem*> const& items);
    StickyArea::StickyPoint findBetterPlaceholder(QPointF const& pos, QGraphicsItem* item,
                                                  QList<QGraphicsItem*> const& items) const;
    void moveFollowedItems(QMap<StickyArea*, QList<QGraphicsItem*>> const& followed,
                           QMap<QGraphicsItem*, StickyArea::StickyPoint> const& points, QPointF const& shift);
    void dropFollowedItems(QMap<StickyArea*, QList<QGraphicsItem*>> const& followed,
                           QMap<QGraphicsItem*, StickyArea::StickyPoint> const& points, QPointF const& shift);

signals:
    void dragStarted();
    void targetChanged();
    void dragFinished(QList<QGraphicsItem*> items);

protected:
    virtual QGraphicsItem* createPlaceholder(QGraphicsItem* parent, QList<QGraphicsItem*> const& items) const;
    virtual QList<QGraphicsItem*> itemsToMove(QGraphicsItem* item) const;
    // Whether a is strictly nearer to the reference than b.
    virtual bool pointCompare(QPointF const& reference, QPointF const& a, QPointF const& b) const;
    virtual QPointF searchPointCorrection(StickyArea* area, QPointF const& pos) const;
    virtual void toggleItems(QList<QGraphicsItem*> const& items, bool dragging);
    virtual int placeholderZValue(StickyArea::StickyPoint const& point) const;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    virtual void startDrag(QGraphicsItem* item);
    virtual void dragProcess(QPointF const& pos);
    virtual void finishDrag();

    bool busy = false;
    QList<QGraphicsItem*> movingItems;
    QGraphicsItem* draggedItem = nullptr;
    QMap<StickyArea*, QList<QGraphicsItem*>> followedItems;
    QMap<QGraphicsItem*, StickyArea::StickyPoint> followedPoints;
    QSet<QGraphicsItem*> pinnedItems;
    QList<QGraphicsItem*> allDraggedItems;
    QGraphicsItem* placeholderItem = nullptr;
    StickyArea* sourceArea = nullptr;
    QPointF dragStartPos;
    StickyArea::StickyPoint target;
    QList<StickyArea*> connectedAreas;
    QPointF grabOffset;
    bool aborting = false;

private:
    QGraphicsItem* makePlaceholder(QGraphicsItem* item);
    void deletePlaceholder(StickyArea* area);
    void forgetItem(QGraphicsItem* item);
    // Ends a drag whose dragged item was taken away, once no step runs.
    void endOrphanedDrag();

    bool orphaned = false;
    QPointF followShift;
    QSet<QGraphicsItem*> forwardingItems;
};
