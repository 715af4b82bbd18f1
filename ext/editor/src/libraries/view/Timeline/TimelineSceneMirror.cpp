// The mirror of the model: after each change of the followed timeline the
// scene removes the items of removed clips, makes items for added ones and
// places the items whose timing changed. Only the clips that differ
// between the two states are visited, so a change costs what it touches.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/ClipLinksSynchronizer.h"
#include "view/Timeline/ClipMoveController.h"
#include "view/Timeline/Items/AudioClipItem.h"
#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/TitleClipItem.h"
#include "view/Timeline/Items/VideoClipItem.h"

#include <qtaids/LambdaQt4.h>
#include <widgets/Sticky/StickyCompositeArea.h>
#include <widgets/Sticky/StickyLinksSynchronizer.h>
#include <widgets/Sticky/StickyMoveController.h>

#include <interface/AppEvents/Sender.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/ClipOrder.h>
#include <interface/Timeline/ClipOrderT.h>

#include <QtCore/QTimer>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Clips of one state, ordered by (track, level, start) of that state.
void sortByTiming(std::vector<const Timeline::Clip*>& clips, const Timeline::Object& state) {
    std::stable_sort(clips.begin(), clips.end(), [&state](const Timeline::Clip* a, const Timeline::Clip* b) {
        return ClipTimingOrder()(state.clips.at(a), state.clips.at(b));
    });
}

}  // namespace

// What one change of the timeline changed, read from the two states.
struct TimelineScene::Mirror {
    std::vector<const Timeline::Clip*> removed;  // pointer order
    std::vector<const Timeline::Clip*> added;
    std::vector<const Timeline::Clip*> moved;
    std::set<TrackTypes::TrackType> tracks;  // tracks whose tapes change
    std::set<const Timeline::Clip*> relinked;
    // Starts that leave and enter the main video track.
    std::vector<std::pair<long long, const Timeline::Clip*>> mainLeft;
    std::vector<std::pair<long long, const Timeline::Clip*>> mainEntered;
    bool linksDropped = false;  // a clip that stays lost its link

    Mirror(const Timeline::Object& before, const Timeline::Object& after) {
        Types::SharedMap<const Timeline::Clip*, Timeline::ClipTiming>::forEachDifference(
            before.clips, after.clips,
            [this](const Timeline::Clip* clip, const Timeline::ClipTiming* old, const Timeline::ClipTiming* now) {
                if (old)
                    tracks.insert(old->track);
                if (now)
                    tracks.insert(now->track);
                if (old && old->track == TrackTypes::MainVideo)
                    mainLeft.emplace_back(old->timestamp, clip);
                if (now && now->track == TrackTypes::MainVideo)
                    mainEntered.emplace_back(now->timestamp, clip);
                if (!now)
                    removed.push_back(clip);
                else if (!old)
                    added.push_back(clip);
                else
                    moved.push_back(clip);
            });
        Types::SharedMap<const Timeline::Clip*, Timeline::Link>::forEachDifference(
            before.links, after.links,
            [this, &after](const Timeline::Clip* clip, const Timeline::Link*, const Timeline::Link* now) {
                if (now)
                    relinked.insert(clip);
                else if (after.clips.count(clip) != 0)
                    linksDropped = true;
            });
        sortByTiming(added, after);
        sortByTiming(moved, after);
    }

    // Whether the headers' buttons may show something else now: a link
    // matters only for a clip of the linked audio track (the sound of a video).
    bool touchesHeaders(const Timeline::Object& before, const Timeline::Object& after) const {
        const auto onLinkedAudio = [&](const Timeline::Clip* clip) {
            const auto timing = after.clips.find(clip);
            return timing != after.clips.end() && timing->second.track == TrackTypes::LinkedAudio;
        };
        return !removed.empty() || !added.empty() || linksDropped ||
               std::any_of(relinked.begin(), relinked.end(), onLinkedAudio) ||
               before.hiddenTracks != after.hiddenTracks || before.mutedTracks != after.mutedTracks ||
               std::any_of(moved.begin(), moved.end(), [&](const Timeline::Clip* clip) {
                   return before.clips.at(clip).track != after.clips.at(clip).track;
               });
    }
};

void TimelineScene::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                                    const Timeline::Object* after) {
    if (editInProgress()) {
        moveController_->abortDrag();
        abortEnvelopeEdits();
        resizer->abortResize();
    }

    mainTrackEnd_ = -1;
    const Mirror mirror(*before, *after);
    for (const auto& start : mirror.mainLeft)
        mainStarts.erase(start);
    mainStarts.insert(mirror.mainEntered.begin(), mirror.mainEntered.end());
    if (mirror.linksDropped)
        linksSynchronizer->resetLinks();
    for (TrackTypes::TrackType track : mirror.tracks)
        if (StickyArea* tape = trackInfo(track).tape)
            tape->resetKeyState();

    for (const Timeline::Clip* clip : mirror.removed)
        removeClipItem(clip);
    std::vector<const Timeline::Clip*> added;
    for (const Timeline::Clip* clip : mirror.added)
        if (addClipItem(clip, *after))
            added.push_back(clip);
    fitIndexDepth();
    for (const Timeline::Clip* clip : mirror.moved)
        if (ClipItem* item = clipItems.value(clip))
            placeClipItem(item, *after);

    for (TrackTypes::TrackType track : mirror.tracks)
        if (StickyArea* tape = trackInfo(track).tape) {
            tape->updateLayout(nullptr);
            tape->storeKeyState();
        }

    std::vector<const Timeline::Clip*> linked;
    if (mirror.linksDropped) {
        for (const auto& entry : after->links)
            linked.push_back(entry.first);
    } else {
        std::set<const Timeline::Clip*> touched = mirror.relinked;
        touched.insert(added.begin(), added.end());
        linked.assign(touched.begin(), touched.end());
    }
    loadLinks(after, linked);
    updateLeftShifts(mirror, *after);

    Timeline::View::timelineChanged(timeline, before, after);
    followComposition(after);
    anchorsOutdated = true;

    updateEditedItem();

    if (newHeaders || mirror.touchesHeaders(*before, *after))
        updateTrackHeaders();
    rescaleGeometry();

    if (!added.empty()) {
        selectAdded(added);
        const Timeline::Clip* earliest = minClipBy<ClipTimestampOrder>(added, after);
        // A playhead that an added clip covers stays: that clip shows there
        // as it did before, when a redo brings it back.
        const Composition::Marker* playhead = followedMarker();
        const bool covered = playhead && std::any_of(added.begin(), added.end(), [&](const Timeline::Clip* clip) {
            const Timeline::ClipTiming& timing = after->clips.at(clip);
            return timing.timestamp <= playhead->position && playhead->position < timing.timestamp + timing.duration;
        });
        if (!covered)
            markerUserChange(after->clips.at(earliest).timestamp);
        autoscrollTo(earliest);
        if (added.size() == after->clips.size())
            scaleToFirst(after, added);
    }
}

void TimelineScene::removeClipItem(const Timeline::Clip* clip) {
    ClipItem* item = clipItems.value(clip);
    if (!item)
        return;
    linksSynchronizer->disconnectItem(item);
    if (StickyArea* area = linksSynchronizer->findArea(item))
        area->removeItem(item);
    clipItems.remove(clip);
    if (item == edited)
        edited = nullptr;
    forgetEnvelopeTarget(item);
    if (item == resizer->clipItem())
        resizer->enableResize(nullptr);
    // Hiding deselects the item: the model already knows.
    selectionSync = true;
    item->setVisible(false);
    selectionSync = false;
    stepper.removeItem(item);
    if (stepState == clip)
        stepState = nullptr;
    if (compositeTape && item->stickyArea())
        compositeTape->removeStickySlot(item->stickyArea());
    // The notification that removed the clip may still hold the item: the
    // items removed in one turn are deleted together on the next.
    if (removedItems.empty()) {
        auto* deletion = new Korvel::Util::LambdaQt4([this] { deleteRemovedItems(); }, this);
        QTimer::singleShot(0, deletion, SLOT(execute()));
    }
    removedItems.push_back(item);
}

void TimelineScene::deleteRemovedItems() {
    // Deleted while in the scene: the scene drops each from its index in
    // one pass later, where taking each out first would search the index.
    // The scene searches its list of items from the front for each item
    // that goes. The list keeps the items of one stacking level in the order
    // the scene got them: deleted in that order, each is found at once.
    std::vector<ClipItem*> items = std::exchange(removedItems, {});
    std::sort(items.begin(), items.end(),
              [](const ClipItem* a, const ClipItem* b) { return a->madeAfter() < b->madeAfter(); });
    for (ClipItem* item : items) {
        moveController_->disconnectItem(item);
        delete item;
    }
}

TimelineScene::ClipItem* TimelineScene::addClipItem(const Timeline::Clip* clip, const Timeline::Object& timeline) {
    const Timeline::ClipTiming& timing = timeline.clips.at(clip);
    if (clipItems.contains(clip))
        return nullptr;
    StickyArea* tape = getTape(timing.track);
    if (!tape)
        return nullptr;
    ClipItem* item = nullptr;
    switch (clip->type) {
    case Timeline::Clip::Video: {
        auto* video = new VideoClipItem(linksSynchronizer, clip);
        if (!compositeTape)
            getTape(TrackTypes::LinkedAudio);
        compositeTape->addStickySlot(video->stickyArea(), video);
        item = video;
        break;
    }
    case Timeline::Clip::Audio:
        item = new AudioClipItem(linksSynchronizer, clip);
        break;
    case Timeline::Clip::Overlay:
        item = new TitleClipItem(linksSynchronizer, clip);
        break;
    default:
        return nullptr;
    }
    addItem(item);
    clipItems.insert(clip, item);
    stepper.addItem(item);
    item->setTiming(timing);
    markLaidOut(item);
    item->setLeftShift(leftShiftOf(clip, timeline));
    StickyArea::StickyPoint point = tape->findStickyPoint(item->scenePos(), item);
    point.level = timing.trackLevel;
    tape->insertItem(point, item, false);
    moveController_->connectItem(item, true);
    linksSynchronizer->connectItem(item);
    return item;
}

void TimelineScene::placeClipItem(ClipItem* item, const Timeline::Object& timeline) {
    const Timeline::ClipTiming& timing = timeline.clips.at(item->clip());
    StickyArea* from = linksSynchronizer->findArea(item);
    StickyArea* tape = getTape(timing.track);
    item->setTiming(timing);
    markLaidOut(item);
    item->setLeftShift(leftShiftOf(item->clip(), timeline));
    if (!tape)
        return;
    StickyArea::StickyPoint point = tape->findStickyPoint(item->scenePos(), item);
    point.level = timing.trackLevel;
    if (from == tape) {
        tape->moveItem(point, item);
    } else {
        if (from)
            from->removeItem(item);
        tape->insertItem(point, item, false);
    }
}

qint64 TimelineScene::leftShiftOf(const Timeline::Clip* clip, const Timeline::Object& timeline) const {
    const auto own = timeline.clips.find(clip);
    if (own == timeline.clips.end())
        return 0;
    const Timeline::Clip* main = nullptr;
    if (own->second.track == TrackTypes::LinkedAudio) {
        const auto link = timeline.links.find(clip);
        if (link == timeline.links.end())
            return 0;
        const auto master = timeline.clips.find(link->second.master);
        if (master == timeline.clips.end() || master->second.track != TrackTypes::MainVideo)
            return 0;
        main = link->second.master;
    } else if (own->second.track == TrackTypes::MainVideo) {
        main = clip;
    } else {
        return 0;
    }
    const auto next = mainStarts.lower_bound({timeline.clips.at(main).timestamp, nullptr});
    return next == mainStarts.begin() ? 0 : timeline.clips.at(std::prev(next)->second).transitionHalf;
}

void TimelineScene::updateLeftShifts(const Mirror& mirror, const Timeline::Object& timeline) {
    // A main clip's transition half shifts the main clips that start next,
    // with their sounds: those after each start that came or went.
    std::set<long long> starts;
    for (const auto& start : mirror.mainLeft)
        starts.insert(start.first);
    for (const auto& start : mirror.mainEntered)
        starts.insert(start.first);
    std::set<const Timeline::Clip*> followers;
    for (long long start : starts) {
        auto next = mainStarts.lower_bound({start + 1, nullptr});
        for (const long long first = next == mainStarts.end() ? 0 : next->first;
             next != mainStarts.end() && next->first == first; ++next)
            followers.insert(next->second);
    }
    for (const Timeline::Clip* clip : followers) {
        ClipItem* item = clipItems.value(clip);
        if (!item)
            continue;
        item->setLeftShift(leftShiftOf(clip, timeline));
        for (QGraphicsItem* slave : linksSynchronizer->slaves(item))
            if (auto* sound = dynamic_cast<ClipItem*>(slave); sound && sound->clip())
                sound->setLeftShift(leftShiftOf(sound->clip(), timeline));
    }
}

void TimelineScene::fitIndexDepth() {
    int depth = 5;
    while (depth < 20 && (1 << depth) < clipItems.size())
        ++depth;
    // Never shallower: a timeline that hovers about a power of two would
    // have its index rebuilt on every edit.
    if (depth > bspTreeDepth())
        setBspTreeDepth(depth);
}

void TimelineScene::loadLinks(const Timeline::Object* timeline, const std::vector<const Timeline::Clip*>& clips) {
    // Each link lays out its slaves' tapes: for many, the tapes are laid out
    // once after all of them.
    std::vector<StickyArea*> held;
    if (clips.size() > 1)
        for (const TrackEngine& engine : trackEngines)
            if (engine.tape && !engine.tape->isLayoutLocked()) {
                engine.tape->setLayoutLocked(true);
                held.push_back(engine.tape);
            }
    for (const Timeline::Clip* clip : clips)
        loadLink(timeline, clip);
    for (StickyArea* tape : held) {
        tape->setLayoutLocked(false);
        tape->updateLayout(nullptr);
    }
}

void TimelineScene::loadLink(const Timeline::Object* timeline, const Timeline::Clip* clip) {
    const auto link = timeline->links.find(clip);
    ClipItem* slave = clipItems.value(clip);
    if (link == timeline->links.end() || !slave)
        return;
    ClipItem* master = clipItems.value(link->second.master);
    if (!master)
        return;
    const QPointF offset(static_cast<qreal>(link->second.offset), 0);
    // The item is placed already: a held link to the same master only takes
    // the new offset, keeping its line.
    const auto held = linksSynchronizer->linkMap().constFind(slave);
    if (held != linksSynchronizer->linkMap().cend() && held->master == master) {
        linksSynchronizer->setLinkOffset(slave, offset);
        return;
    }
    // The synchronizer keeps the offset of a link it holds: a new offset
    // takes the old link away first, and the item's own slaves come back.
    if (held != linksSynchronizer->linkMap().cend() && held->offset != offset) {
        QList<QPair<QGraphicsItem*, QPointF>> slaves;
        for (QGraphicsItem* own : linksSynchronizer->slaves(slave))
            slaves.append(qMakePair(own, linksSynchronizer->linkMap().value(own).offset));
        linksSynchronizer->disconnectItem(slave);
        linksSynchronizer->connectItem(slave);
        for (const auto& own : slaves)
            linksSynchronizer->addLink(own.first, slave, own.second);
    }
    linksSynchronizer->addLink(slave, master, offset);
}

void TimelineScene::selectAdded(const std::vector<const Timeline::Clip*>& added) {
    std::set<const Timeline::Clip*> clips(added.begin(), added.end());
    if (const Selection::Set<Timeline::Clip>* selection = followedSelection()) {
        Message::View<Selection::Set<Timeline::Clip>>::change(selection)->items = std::move(clips);
        return;
    }
    // No set to change: a new one is offered to the owner of selections.
    auto offered = std::make_unique<Selection::Set<Timeline::Clip>>();
    offered->items = std::move(clips);
    Message::View<Selection::Set<Timeline::Clip>>::doAdd(offered.get(), false);
    offeredSelections.push_back(std::move(offered));
}

void TimelineScene::scaleToFirst(const Timeline::Object* timeline, const std::vector<const Timeline::Clip*>& added) {
    const Timeline::Clip* first = minClipBy<ClipTimingOrder>(added, timeline);
    const long long duration = timeline->clips.at(first).duration;
    if (duration <= 60000)
        emit scaleDefault();
    else
        emit scaleToFit(duration);
    AppEvents::publish(AppEvents::ClipsAdded);
}

void TimelineScene::clipChanged(const Timeline::Clip* clip, const Timeline::Clip*) {
    if (exporting)
        return;
    exporting = true;
    if (ClipItem* item = clipItems.value(clip)) {
        updateEnvelopes(item);
        if (item == resizer->clipItem())
            resizer->updateDecoration();
        // One out of sight is drawn as it is now once it is scrolled to.
        if (inSight(item))
            item->update();
        item->updateContent();
    }
    exporting = false;
}

