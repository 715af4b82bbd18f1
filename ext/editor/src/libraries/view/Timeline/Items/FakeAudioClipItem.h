#pragma once

#include "view/Timeline/Items/ClipItem.h"

// The voice-over being recorded: an item without a clip, which the scene
// grows while the recording runs and names with the elapsed time and the
// file's name.
class TimelineScene::FakeAudioClipItem : public TimelineScene::ClipItem,
                                         public TimelineScene::BaseItem<TimelineScene::FakeAudioClipItem> {
public:
    FakeAudioClipItem();
    ~FakeAudioClipItem() override;

    void setText(const QString& text);

protected:
    const ClipLook& look() const override;
    QString shownText() const override { return recordingText; }

private:
    QString recordingText;
};
