#include "view/Timeline/Items/VideoClipItem.h"

#include "view/Timeline/TimelineStyle.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

TimelineScene::VideoClipItem::VideoClipItem(StickyLinksSynchronizer*, const Timeline::Clip* clip)
    : ClipItem(clip), StickyFreeLine(nullptr) {
    setStickyArea(this);
}

bool TimelineScene::VideoClipItem::onPipTrack() const {
    return timing().track == TrackTypes::OverlayVideo;
}

int TimelineScene::VideoClipItem::height() const {
    return onPipTrack() ? 48 : 74;
}

void TimelineScene::VideoClipItem::updateContent() {
    ClipItem::updateContent();
    alignStickyArea();
}

bool TimelineScene::VideoClipItem::isAcceptable(QList<QGraphicsItem*> const& items) const {
    if (items.size() != 1)
        return false;
    const auto* item = dynamic_cast<const ClipItem*>(items.front());
    const Timeline::Clip* audio = item ? item->clip() : nullptr;
    const Timeline::Object* timeline = audio ? audio->timeline : nullptr;
    if (!timeline)
        return false;
    const auto timing = timeline->clips.find(audio);
    const auto link = timeline->links.find(audio);
    return timing != timeline->clips.end() && timing->second.track == TrackTypes::LinkedAudio &&
           link != timeline->links.end() && link->second.master == clip();
}

void TimelineScene::VideoClipItem::alignStickyArea() {
    const int offset = style() ? style()->nativeAudioVertOffset() : 0;
    setOrigin(QPointF(scenePos().x(), scenePos().y() + boundingRect().height() + offset));
}

QVariant TimelineScene::VideoClipItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemScenePositionHasChanged)
        alignStickyArea();
    return ClipItem::itemChange(change, value);
}

QColor TimelineScene::VideoClipItem::normalBgColor() const {
    return onPipTrack() ? style()->pipClipNormalBg() : style()->videoClipNormalBg();
}
