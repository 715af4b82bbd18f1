#include "view/Timeline/Items/ClipItem.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <QtGui/QCursor>
#include <QtGui/QPainter>

TimelineScene::ClipItem::ClipItem(const Timeline::Clip* clip) : clip_(clip) {
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsScenePositionChanges);
    setAcceptHoverEvents(true);
    setCursor(Qt::ArrowCursor);
}

void TimelineScene::ClipItem::setTiming(const Timeline::ClipTiming& timing) {
    stored = timing;
    prepareGeometryChange();
    setX(static_cast<qreal>(timing.timestamp));
    rectangle = QRectF(0, rectangle.y(), static_cast<qreal>(timing.duration), height());
    updateContent();
}

Timeline::ClipTiming TimelineScene::ClipItem::timing() const {
    Timeline::ClipTiming shown = stored;
    shown.timestamp = static_cast<long long>(scenePos().x());
    shown.duration = static_cast<long long>(boundingRect().width());
    return shown;
}

void TimelineScene::ClipItem::updateLeftShift() {
    prepareGeometryChange();
    leftShift_ = 0;
    const Timeline::Object* timeline = clip_ ? clip_->timeline : nullptr;
    if (!timeline)
        return;
    const auto own = timeline->clips.find(clip_);
    if (own == timeline->clips.end())
        return;
    const Timeline::Clip* main = nullptr;
    if (own->second.track == TrackTypes::LinkedAudio) {
        const auto link = timeline->links.find(clip_);
        if (link == timeline->links.end())
            return;
        const auto master = timeline->clips.find(link->second.master);
        if (master == timeline->clips.end() || master->second.track != TrackTypes::MainVideo)
            return;
        main = link->second.master;
    } else if (own->second.track == TrackTypes::MainVideo) {
        main = clip_;
    } else {
        return;
    }
    // The main-track clip right before the main clip in start order (equal
    // starts in address order), found without building the track's map.
    const long long start = timeline->clips.at(main).timestamp;
    const Timeline::ClipTiming* before = nullptr;
    for (const auto& [clip, timing] : timeline->clips) {
        if (timing.track == TrackTypes::MainVideo && timing.timestamp < start &&
            (!before || timing.timestamp >= before->timestamp))
            before = &timing;
    }
    if (before)
        leftShift_ = before->transitionHalf;
}

void TimelineScene::ClipItem::setHighlight(int flags) {
    highlight_ = flags;
    update();
}

void TimelineScene::ClipItem::updateContent() {
    update();
}

QRectF TimelineScene::ClipItem::boundingRect() const {
    return rectangle;
}

void TimelineScene::ClipItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (style())
        painter->fillRect(rectangle, normalBgColor());
}

TimelineScene* TimelineScene::ClipItem::timelineScene() const {
    return qobject_cast<TimelineScene*>(scene());
}

const TimelineStyle* TimelineScene::ClipItem::style() const {
    TimelineScene* owner = timelineScene();
    return owner ? owner->style() : nullptr;
}
