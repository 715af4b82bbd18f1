#include "view/Timeline/ClipMoveController.h"

#include "view/Timeline/ClipLinksSynchronizer.h"
#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/PlaceholderItem.h"
#include "view/Timeline/TimelineGraphicsView.h"

#include <interface/Timeline/ClipOrderT.h>
#include <interface/Timeline/Object.h>

#include <algorithm>

namespace {

bool onVideoTrack(TrackTypes::TrackType track) {
    return track == TrackTypes::MainVideo || track == TrackTypes::OverlayVideo;
}

bool onMainTrack(TrackTypes::TrackType track) {
    return track == TrackTypes::None || track == TrackTypes::MainVideo || track == TrackTypes::MainAudio;
}

// The model's timing of the item's clip; the shown one for a clip that
// its timeline does not hold.
Timeline::ClipTiming modelTiming(QGraphicsItem* item) {
    const auto* clipItem = dynamic_cast<const TimelineScene::ClipItem*>(item);
    if (!clipItem)
        return Timeline::ClipTiming();
    const Timeline::Clip* clip = clipItem->clip();
    const Timeline::Object* timeline = clip ? clip->timeline : nullptr;
    if (timeline) {
        const auto found = timeline->clips.find(clip);
        if (found != timeline->clips.end())
            return found->second;
    }
    return clipItem->timing();
}

}  // namespace

TimelineScene::ClipMoveController::ClipMoveController(TimelineScene* scene, QObject* parent)
    : StickyMoveController(parent), owner(scene) {
    connect(this, &StickyMoveController::dragStarted, this, [this] {
        if (!owner)
            return;
        for (QGraphicsItem* item : movingItems + followedPoints.keys())
            owner->linksSynchronizer->ignoreRestore(item);
    });
    connect(this, &StickyMoveController::dragFinished, this, [this] {
        if (owner)
            owner->linksSynchronizer->storeLinks();
    });
}

TrackTypes::TrackType TimelineScene::ClipMoveController::trackOf(QGraphicsItem const* item) const {
    StickyArea* area = findArea(item);
    return area && owner ? owner->tapeTrack(area) : TrackTypes::None;
}

QList<QGraphicsItem*> TimelineScene::ClipMoveController::itemsToMove(QGraphicsItem* item) const {
    const QList<QGraphicsItem*> base = StickyMoveController::itemsToMove(item);
    if (base.isEmpty() || !owner)
        return base;
    const TrackTypes::TrackType source = sourceArea ? owner->tapeTrack(sourceArea) : TrackTypes::None;

    QList<QGraphicsItem*> taken;
    const auto take = [&taken](QGraphicsItem* one) {
        if (!taken.contains(one))
            taken.append(one);
    };
    for (QGraphicsItem* candidate : base) {
        const TrackTypes::TrackType track = trackOf(candidate);
        if (onVideoTrack(track)) {
            if (track != source)
                continue;
            // Linked audio follows its video through the link, not as a moving item.
            for (QGraphicsItem* slave : owner->linksSynchronizer->slaves(candidate))
                if (trackOf(slave) != TrackTypes::LinkedAudio)
                    take(slave);
            take(candidate);
        } else if (track == TrackTypes::LinkedAudio) {
            if (source == TrackTypes::LinkedAudio && candidate == item)
                take(candidate);
        } else {
            take(candidate);
        }
    }
    std::stable_sort(taken.begin(), taken.end(), ClipOrderT<QGraphicsItem*, ClipTimingOrder>(modelTiming));
    return taken;
}

void TimelineScene::ClipMoveController::startDrag(QGraphicsItem* item) {
    StickyMoveController::startDrag(item);
    if (movingItems.isEmpty())
        return;
    const auto rightmost = std::max_element(movingItems.cbegin(), movingItems.cend(),
                                            [](QGraphicsItem* a, QGraphicsItem* b) { return a->scenePos().x() < b->scenePos().x(); });
    dragOffset = (*rightmost)->scenePos().x() - item->scenePos().x();
}

void TimelineScene::ClipMoveController::finishDrag() {
    StickyMoveController::finishDrag();
    dragOffset = 0;
}

QGraphicsItem* TimelineScene::ClipMoveController::createPlaceholder(QGraphicsItem* parent,
                                                                   QList<QGraphicsItem*> const& items) const {
    if (items.isEmpty())
        return nullptr;
    const auto* first = dynamic_cast<const ClipItem*>(items.first());
    qreal left = first ? static_cast<qreal>(first->timing().timestamp) : items.first()->scenePos().x();
    qreal top = items.first()->scenePos().y();
    qreal right = left;
    qreal bottom = top;
    for (QGraphicsItem* item : items) {
        const QRectF bounds = item->sceneBoundingRect();
        left = std::min(left, item->scenePos().x());
        right = std::max(right, bounds.right());
        top = std::min(top, item->scenePos().y());
        bottom = std::max(bottom, bounds.bottom());
    }
    return new PlaceholderItem(QRectF(0, 0, right - left, bottom - top), parent);
}

bool TimelineScene::ClipMoveController::pointCompareInner(QPointF const& reference, QPointF const& a,
                                                          QPointF const& b) const {
    const auto distance = [&reference](QPointF const& p) {
        const qreal dx = p.x() - reference.x();
        const qreal dy = p.y() - reference.y();
        return dx * dx + 200 * dy * dy;
    };
    return distance(a) < distance(b);
}

bool TimelineScene::ClipMoveController::pointCompare(QPointF const& reference, QPointF const& a,
                                                     QPointF const& b) const {
    if (!owner || !owner->view)
        return pointCompareInner(reference, a, b);
    const QGraphicsView* shown = owner->view;
    return pointCompareInner(shown->mapFromScene(reference), shown->mapFromScene(a), shown->mapFromScene(b));
}

QPointF TimelineScene::ClipMoveController::searchPointCorrection(StickyArea* area, QPointF const& pos) const {
    if (!owner || onMainTrack(owner->tapeTrack(area)))
        return pos;
    const StickyArea* main = owner->trackInfo(TrackTypes::MainVideo).tape;
    const qreal end = main ? main->width() : 0;
    return QPointF(std::min(pos.x(), end - dragOffset - Timeline::Clip::MIN_DURATION), pos.y());
}
