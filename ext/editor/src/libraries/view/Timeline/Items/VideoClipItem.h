#pragma once

#include "view/Timeline/Items/ClipItem.h"

#include <widgets/Sticky/StickyFreeLine.h>

// A video clip's item: its thumbnail (or the broken picture), the box of
// the transition at its right end, the adjustments badge and the missing
// stabilized copy warning. It is also the line right under it on which its
// linked audio item is held.
class TimelineScene::VideoClipItem : public TimelineScene::ClipItem,
                                     public StickyFreeLine,
                                     public TimelineScene::BaseItem<TimelineScene::VideoClipItem> {
public:
    VideoClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip);
    ~VideoClipItem() override;

    void updateContent() override;
    // The own line accepts the clip's linked audio item alone, at its origin.
    bool isAcceptable(QList<QGraphicsItem*> const& items) const override;
    using StickyFreeLine::findStickyPoint;
    StickyPoint findStickyPoint(QPointF const& point, QGraphicsItem* item) override;
    // Puts the own line right under the item.
    void alignStickyArea();

    QColor outlineColor() const;
    QColor mutedOutlineColor() const;
    // Each null until first needed: the clip first has a transition,
    // adjustments, or a stabilized copy missing.
    TransitionItem* transitionItem() const { return transition; }
    AdjustmentsIndicator* adjustmentsIndicator() const { return adjustments; }
    IndicationItem* stabilizationIndicator() const { return stabilization; }

protected:
    const ClipLook& look() const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void drawImageContent(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void updateImage();
    void updateTransition();
    void updateIndicators();

    TransitionItem* transition = nullptr;
    IndicationItem* stabilization = nullptr;
    AdjustmentsIndicator* adjustments = nullptr;
    // The key of the preview picture last converted, and what it became.
    qint64 convertedKey = 0;
    QPixmap thumbnail;
};
