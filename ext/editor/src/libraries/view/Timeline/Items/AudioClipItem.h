#pragma once

#include "view/Timeline/Items/ClipItem.h"

// The item of an audio clip.
class TimelineScene::AudioClipItem : public TimelineScene::ClipItem,
                                     public TimelineScene::BaseItem<TimelineScene::AudioClipItem> {
public:
    AudioClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip);

    int height() const override { return 48; }

protected:
    QColor normalBgColor() const override;
};
