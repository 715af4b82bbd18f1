#include "view/Timeline/Items/AudioClipItem.h"

#include "view/Timeline/TimelineStyle.h"

TimelineScene::AudioClipItem::AudioClipItem(StickyLinksSynchronizer*, const Timeline::Clip* clip) : ClipItem(clip) {}

QColor TimelineScene::AudioClipItem::normalBgColor() const {
    return style()->audioClipNormalBg();
}
