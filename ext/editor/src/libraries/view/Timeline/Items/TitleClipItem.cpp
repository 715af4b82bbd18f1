#include "view/Timeline/Items/TitleClipItem.h"

#include "view/Timeline/TimelineStyle.h"

TimelineScene::TitleClipItem::TitleClipItem(StickyLinksSynchronizer*, const Timeline::Clip* clip) : ClipItem(clip) {}

QColor TimelineScene::TitleClipItem::normalBgColor() const {
    return style()->titleClipNormalBg();
}
