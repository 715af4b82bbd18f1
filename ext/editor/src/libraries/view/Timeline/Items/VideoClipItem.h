#pragma once

#include "view/Timeline/Items/ClipItem.h"

#include <widgets/Sticky/StickyFreeLine.h>

// A video clip's item; it is also the line right under it on which its
// linked audio item is held.
class TimelineScene::VideoClipItem : public TimelineScene::ClipItem,
                                     public StickyFreeLine,
                                     public TimelineScene::BaseItem<TimelineScene::VideoClipItem> {
public:
    VideoClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip);

    int height() const override;
    void updateContent() override;
    // The own line accepts the clip's linked audio item alone.
    bool isAcceptable(QList<QGraphicsItem*> const& items) const override;
    // Puts the own line right under the item.
    void alignStickyArea();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    QColor normalBgColor() const override;

private:
    bool onPipTrack() const;
};
