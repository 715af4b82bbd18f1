#include "view/Timeline/Items/FakeAudioClipItem.h"

#include "view/Timeline/Items/ClipLook.h"

TimelineScene::FakeAudioClipItem::FakeAudioClipItem() : ClipItem(nullptr, nullptr) {}

TimelineScene::FakeAudioClipItem::~FakeAudioClipItem() = default;

const ClipLook& TimelineScene::FakeAudioClipItem::look() const {
    return ClipLook::recording;
}
