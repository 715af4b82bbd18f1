#pragma once

#include "view/Timeline/TimelineScene.h"

#include <widgets/Sticky/StickyMoveController.h>

// The drag of clip items between the track tapes: a video track moves its
// selected clips with their slaves (linked audio follows through its link),
// the placeholder spans the moving items, and candidate drop points are
// compared in viewport pixels, rows weighing more than columns.
class TimelineScene::ClipMoveController : public StickyMoveController {
public:
    ClipMoveController(TimelineScene* scene, QObject* parent);

    // The drop point comparison in the coordinates given: a strictly nearer
    // than b to the reference, with a vertical distance weighing 200 times
    // its square.
    bool pointCompareInner(QPointF const& reference, QPointF const& a, QPointF const& b) const;
    // The tape that takes the items if they are dropped now; null when none.
    StickyArea* targetArea() const { return target.area; }

protected:
    QGraphicsItem* createPlaceholder(QGraphicsItem* parent, QList<QGraphicsItem*> const& items) const override;
    QList<QGraphicsItem*> itemsToMove(QGraphicsItem* item) const override;
    bool pointCompare(QPointF const& reference, QPointF const& a, QPointF const& b) const override;
    // On a secondary track the rightmost moving item starts at the latest
    // 10 ms before the end of the main track's content.
    QPointF searchPointCorrection(StickyArea* area, QPointF const& pos) const override;
    void startDrag(QGraphicsItem* item) override;
    void finishDrag() override;

private:
    TrackTypes::TrackType trackOf(QGraphicsItem const* item) const;

    TimelineScene* owner;
    double dragOffset = 0;  // rightmost moving item's x minus the grabbed item's
};
