#pragma once

#include "view/Timeline/Items/ClipItem.h"

// The item of a title, callout or sticker clip.
class TimelineScene::TitleClipItem : public TimelineScene::ClipItem,
                                     public TimelineScene::BaseItem<TimelineScene::TitleClipItem> {
public:
    TitleClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip);

    int height() const override { return 38; }

protected:
    QColor normalBgColor() const override;
};
