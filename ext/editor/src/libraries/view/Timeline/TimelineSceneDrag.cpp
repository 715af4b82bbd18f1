// Dragging clips and writing the view's arrangement back into the model,
// and the anchors that dragged edges snap to.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/ClipLinksSynchronizer.h"
#include "view/Timeline/ClipMoveController.h"
#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/TimelineGraphicsView.h"

#include <util/ScopedFlagInvert.h>

#include <interface/Ruler/Object.h>
#include <interface/Timeline/Object.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

const Timeline::Clip* clipOf(QGraphicsItem* item) {
    const auto* clipItem = dynamic_cast<const TimelineScene::ClipItem*>(item);
    return clipItem ? clipItem->clip() : nullptr;
}

// The anchor of the set nearest to ms, the earlier one on a tie; ms itself
// for an empty set.
long long nearestOf(const std::set<long long>& anchors, long long ms) {
    if (anchors.empty())
        return ms;
    const auto after = anchors.lower_bound(ms);
    if (after == anchors.begin())
        return *after;
    const long long before = *std::prev(after);
    if (after == anchors.end())
        return before;
    return (ms - before) * (ms - before) <= (*after - ms) * (*after - ms) ? before : *after;
}

}  // namespace

const Ruler::Object* TimelineScene::followedRuler() const {
    const auto& followed = Message::View<Ruler::Object>::objects;
    return followed.empty() ? nullptr : followed.begin()->first;
}

void TimelineScene::onDragStarted() {
    emit editStarted();
    // The dragged clip leaves its trim handles and envelopes behind.
    updateEditedItem();
    if (const Ruler::Object* ruler = followedRuler()) {
        std::set<const Timeline::Clip*> moving;
        for (QGraphicsItem* item : moveController_->moving())
            if (const Timeline::Clip* clip = clipOf(item))
                moving.insert(clip);
        excludeBeatsOfClips(ruler, moving);
    }
    updateMouseAnchors(19, {});

    // Earlier main-track clips stack above later ones, each with its sound.
    if (StickyArea* main = trackInfo(TrackTypes::MainVideo).tape) {
        qreal z = static_cast<qreal>(std::count_if(main->begin(), main->end(), clipOf));
        for (QGraphicsItem* item : *main) {
            if (!clipOf(item))
                continue;
            item->setZValue(z);
            for (QGraphicsItem* slave : linksSynchronizer->slaves(item))
                if (tapeTrack(linksSynchronizer->findArea(slave)) == TrackTypes::LinkedAudio) {
                    slave->setZValue(z);
                    break;
                }
            --z;
        }
    }
    updateStaticContent();
}

void TimelineScene::onDragFinished(const QList<QGraphicsItem*>& items) {
    if (const Ruler::Object* ruler = followedRuler())
        excludeBeatsOfClips(ruler, {});
    const auto leftmost = std::min_element(items.cbegin(), items.cend(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return a->scenePos().x() < b->scenePos().x();
    });
    const Timeline::Clip* first = leftmost == items.cend() ? nullptr : clipOf(*leftmost);
    exportToModel();
    // A drop that changed nothing brings no model change to do it.
    updateEditedItem();
    emit editFinished();
    if (ClipItem* item = first ? clipItems.value(first) : nullptr) {
        markerUserChange(static_cast<qint64>(item->scenePos().x()));
        autoscrollTo(first);
    }
}

void TimelineScene::exportToModel() {
    const Timeline::Object* current = timeline();
    if (exporting || trackEngines.isEmpty() || !current)
        return;
    Korvel::Util::ScopedFlagInvert guard(exporting);

    std::set<const Timeline::Clip*> viewLinked;
    const auto& linkMap = linksSynchronizer->linkMap();
    for (auto it = linkMap.cbegin(); it != linkMap.cend(); ++it)
        if (const Timeline::Clip* clip = clipOf(it.key()))
            viewLinked.insert(clip);

    auto chain = timelineChange(current);
    Timeline::Object& edited = *chain;
    const auto& state = std::as_const(edited);
    for (auto engine = trackEngines.cbegin(); engine != trackEngines.cend(); ++engine) {
        StickyArea* tape = engine->tape;
        for (QGraphicsItem* held : *tape) {
            const auto* item = dynamic_cast<const ClipItem*>(held);
            const Timeline::Clip* clip = item ? item->clip() : nullptr;
            if (!clip)
                continue;
            if (viewLinked.count(clip) == 0) {
                if (state.links.count(clip) != 0)
                    edited.links.erase(clip);
            } else {
                const StickyLinksSynchronizer::LinkDescription link = linkMap.value(held);
                const Timeline::Clip* master = clipOf(link.master);
                // A slave whose master went leaves with it.
                if (!master || state.clips.count(master) == 0) {
                    edited.clips.erase(clip);
                    continue;
                }
                Timeline::Link kept;
                kept.master = master;
                kept.offset = static_cast<long long>(link.offset.x());
                const auto known = state.links.find(clip);
                if (known == state.links.end() || known->second != kept)
                    edited.links[clip] = kept;
            }
            Timeline::ClipTiming timing = item->timing();
            timing.track = engine.key();
            timing.trackLevel = tape->itemPoint(held).level;
            const auto known = state.clips.find(clip);
            if (known == state.clips.end() || !(known->second == timing))
                edited.clips[clip] = timing;
        }
    }
}

void TimelineScene::updateMouseAnchors(int flags, boost::function<bool(const Timeline::Clip*)> skip) {
    mouseAnchors.clear();
    anchorsOutdated = false;
    const Timeline::Object* followed = timeline();
    if (!followed)
        return;
    // What the gesture moves gives no anchors: the dragged clips, the
    // trimmed clip (and on the main track the clips that a trimmed end
    // pushes), the clips whose envelopes are edited.
    std::set<const Timeline::Clip*> excluded;
    std::set<TrackTypes::TrackType> seen;
    bool pushed = false;
    if (moveController_->dragInProgress())
        for (QGraphicsItem* item : moveController_->moving())
            excluded.insert(clipOf(item));
    if (resizer->resizeInProgress() && resizer->clipItem()) {
        const Timeline::Clip* trimmed = resizer->clipItem()->clip();
        excluded.insert(trimmed);
        const auto timing = followed->clips.find(trimmed);
        if (timing != followed->clips.end() && timing->second.track == TrackTypes::MainVideo &&
            resizer->border() == ClipItem::RightBorder) {
            pushed = true;
            seen.insert(TrackTypes::MainVideo);
        }
    }
    for (const ClipItem* target : editedEnvelopeTargets())
        excluded.insert(target->clip());

    for (const auto& [clip, timing] : followed->clips) {
        if (excluded.count(clip) != 0 || (pushed && timing.track == TrackTypes::MainVideo) || (skip && skip(clip)))
            continue;
        seen.insert(timing.track);
        std::set<long long>& anchors = mouseAnchors[timing.track];
        if (flags & (1 | 8))
            anchors.insert(timing.timestamp);
        if (flags & (2 | 4 | 8))
            anchors.insert(timing.timestamp + timing.duration);
    }
    const Ruler::Object* ruler = followedRuler();
    if (!(flags & 16) || !ruler)
        return;
    for (TrackTypes::TrackType track : seen) {
        std::set<long long>& anchors = mouseAnchors[track];
        for (const auto& beat : ruler->beats)
            anchors.insert(beat.first);
    }
}

void TimelineScene::rulerChanged(const Ruler::Object*) {
    anchorsOutdated = true;
}

long long TimelineScene::findNearestAnchor(TrackTypes::TrackType track, long long ms) const {
    // The starts, ends and beats of a changed timeline are gathered when
    // first asked for, so that following a change costs what it touches.
    if (anchorsOutdated)
        const_cast<TimelineScene*>(this)->updateMouseAnchors(19, {});
    const auto anchorsOf = [this](TrackTypes::TrackType of) -> const std::set<long long>& {
        static const std::set<long long> none;
        const auto found = mouseAnchors.find(of);
        return found == mouseAnchors.end() ? none : found->second;
    };
    const long long own = nearestOf(anchorsOf(track), ms);
    const long long main = nearestOf(anchorsOf(TrackTypes::MainVideo), ms);
    if (own != ms && (main == ms || (ms - own) * (ms - own) < (ms - main) * (ms - main)))
        return own;
    return main;
}

QPointF TimelineScene::anchoredPosition(const QPointF& pos, TrackTypes::TrackType track) const {
    if (track == TrackTypes::None)
        return pos;
    const long long edge = static_cast<long long>(pos.x()) - grabOffset;
    const long long anchor = findNearestAnchor(track, edge);
    const qreal unit = view->viewportTransform().inverted().mapRect(QRectF(0, 0, 1, 1)).width();
    if (static_cast<qreal>(std::llabs(edge - anchor)) > view->mouseAnchorArea() * unit)
        return pos;
    return QPointF(static_cast<qreal>(anchor + grabOffset), pos.y());
}

TrackTypes::TrackType TimelineScene::currentAnchorTrack() const {
    if (moveController_->dragInProgress()) {
        const TrackTypes::TrackType target = tapeTrack(moveController_->targetArea());
        return target == TrackTypes::MainVideo ? TrackTypes::None : target;
    }
    if (!edited || !(resizer->resizeInProgress() || envelopeEditInProgress()))
        return TrackTypes::None;
    // The magnetic main track places a trimmed start itself.
    const TrackTypes::TrackType track = tapeTrack(linksSynchronizer->findArea(edited));
    if (track == TrackTypes::MainVideo && resizer->border() != ClipItem::RightBorder)
        return TrackTypes::None;
    return track;
}
