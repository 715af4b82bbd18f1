#include "view/Timeline/Items/FakeAudioClipItem.h"

#include "view/Timeline/Items/ClipLook.h"

TimelineScene::FakeAudioClipItem::FakeAudioClipItem() : ClipItem(nullptr, nullptr) {}

TimelineScene::FakeAudioClipItem::~FakeAudioClipItem() = default;

void TimelineScene::FakeAudioClipItem::setText(const QString& text) {
    recordingText = text;
    updateContent();
}

const ClipLook& TimelineScene::FakeAudioClipItem::look() const {
    return ClipLook::recording;
}
