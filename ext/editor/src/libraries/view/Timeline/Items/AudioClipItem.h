#pragma once

#include "view/Timeline/Items/ClipItem.h"

// The item of an audio clip: its waveform over the background, the broken
// picture when its file is lost, and the adjustments badge. The sound of a
// video takes the colours of its video's track.
class TimelineScene::AudioClipItem : public TimelineScene::ClipItem,
                                     public TimelineScene::BaseItem<TimelineScene::AudioClipItem> {
public:
    enum ContentView { Native, NativePip, FreeAudio };

    AudioClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip);
    ~AudioClipItem() override;

    void updateContent() override;
    ContentView resolveContentView() const;
    // Null until the clip first has adjustments.
    AdjustmentsIndicator* adjustmentsIndicator() const { return adjustments; }

protected:
    const ClipLook& look() const override;
    void drawBackground(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void drawWaveform(QPainter* painter);

private:
    AdjustmentsIndicator* adjustments = nullptr;
};
