#pragma once

#include "view/Timeline/Items/ClipItem.h"

// The voice-over being recorded: an item without a clip, which the scene
// grows while the recording runs.
class TimelineScene::FakeAudioClipItem : public TimelineScene::ClipItem,
                                         public TimelineScene::BaseItem<TimelineScene::FakeAudioClipItem> {
public:
    FakeAudioClipItem();
    ~FakeAudioClipItem() override;

protected:
    const ClipLook& look() const override;
};
