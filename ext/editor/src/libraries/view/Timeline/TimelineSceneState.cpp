// The scene's state beside the mirror of clips: the clip selection in step
// with the model's selection set, the edited item, the stacking of selected
// clips, the playhead with the view following it, and the track flags.
// The scene asks the model for each change and shows the model's answer.
#include "view/Timeline/TimelineScene.h"
#include "view/Timeline/ClipMoveController.h"
#include "view/Timeline/FollowComposition.h"

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/TransitionItem.h"
#include "view/Timeline/StatisticsHelper.h"
#include "view/Timeline/TimelineGraphicsView.h"

#include <util/ScopedFlagInvert.h>
#include <widgets/Sticky/StickyMoveController.h>

#include <interface/Composition/Object.h>
#include <interface/Selection/Set.h>
#include <interface/Statistics/Messages.h>

#include <QtCore/QTimer>
#include <QtWidgets/QScrollBar>

namespace {

void setHighlightBit(TimelineScene::ClipItem* item, int bit, bool on) {
    const int flags = on ? item->highlight() | bit : item->highlight() & ~bit;
    if (flags != item->highlight())
        item->setHighlight(flags);
}

}  // namespace

void TimelineScene::hideTrack(TrackTypes::TrackType track, bool hide) {
    setTrackState(&Timeline::Object::hiddenTracks, track, hide, "TRACK_HIDE_CLICK");
}

void TimelineScene::muteTrack(TrackTypes::TrackType track, bool mute) {
    setTrackState(&Timeline::Object::mutedTracks, track, mute, "TRACK_MUTE_CLICK");
}

void TimelineScene::setTrackState(std::set<TrackTypes::TrackType> Timeline::Object::*tracks,
                                  TrackTypes::TrackType track, bool on, const char* statisticsEvent) {
    const Timeline::Object* followed = timeline();
    if (!followed || ((followed->*tracks).count(track) != 0) == on)
        return;
    {
        auto chain = timelineChange(followed);
        if (on)
            ((*chain).*tracks).insert(track);
        else
            ((*chain).*tracks).erase(track);
    }
    StatisticsHelper<Statistics::WidgetInteractionNotification>().send(
        Statistics::WidgetInteractionNotification(statisticsEvent));
}

const Selection::Set<Timeline::Clip>* TimelineScene::followedSelection() const {
    const Timeline::Object* followed = timeline();
    if (!followed || !followed->selection || !selectionIsObserved(followed->selection))
        return nullptr;
    return followed->selection;
}

void TimelineScene::requestSelection(const std::function<void(std::set<const Timeline::Clip*>&)>& edit) {
    const Selection::Set<Timeline::Clip>* selection = followedSelection();
    if (!selection)
        return;
    auto chain = Message::View<Selection::Set<Timeline::Clip>>::change(selection);
    edit(chain->items);
}

void TimelineScene::selectAll() {
    const Timeline::Object* followed = timeline();
    if (editInProgress() || !followed)
        return;
    requestSelection([followed](std::set<const Timeline::Clip*>& items) {
        for (const auto& entry : followed->clips)
            items.insert(entry.first);
    });
}

void TimelineScene::selectTrack(TrackTypes::TrackType track) {
    const Timeline::Object* followed = timeline();
    if (editInProgress() || !followed)
        return;
    requestSelection([followed, track](std::set<const Timeline::Clip*>& items) {
        items.clear();
        for (const auto& [clip, timing] : followed->clips)
            if (timing.track == track)
                items.insert(clip);
    });
}

void TimelineScene::selectionChanged(const Selection::Set<Timeline::Clip>* selection) {
    if (selectionSync || selection != followedSelection())
        return;
    selectionSync = true;
    clearSelection();
    for (const Timeline::Clip* clip : selection->items)
        if (ClipItem* item = clipItems.value(clip))
            item->setSelected(true);
    // A transition chosen alone has no clips of its own to select.
    if (chosenTransition && selection->items.empty())
        chosenTransition->setSelected(true);
    selectionSync = false;
    updateEditedItem();
    updateZOrder();
    // The scene's own rules run once the model's delivery is over.
    QTimer::singleShot(0, this, &TimelineScene::onSelectionChanged);
}

void TimelineScene::onSelectionChanged() {
    if (selectionSync || capture)
        return;
    TransitionItem* previous = chosenTransition;
    chosenTransition = nullptr;
    const QList<QGraphicsItem*> selected = selectedItems();
    if (selected.size() == 1)
        chosenTransition = dynamic_cast<TransitionItem*>(selected.front());
    if (!chosenTransition) {
        // A transition chosen with other items gives way to its clip.
        const Korvel::Util::ScopedFlagInvert sync(selectionSync);
        for (QGraphicsItem* item : selected)
            if (auto* transition = dynamic_cast<TransitionItem*>(item)) {
                transition->setSelected(false);
                if (ClipItem* holder = transition->clipHolder())
                    holder->setSelected(true);
            }
    }
    if (chosenTransition != previous)
        emit transitionSelected(chosenTransition && chosenTransition->clipHolder()
                                    ? chosenTransition->clipHolder()->clip()
                                    : nullptr);
    updateStepState();
    const Selection::Set<Timeline::Clip>* selection = followedSelection();
    if (!selection)
        return;
    std::set<const Timeline::Clip*> wanted;
    for (ClipItem* item : selectedClips())
        if (item->clip())
            wanted.insert(item->clip());
    if (wanted == selection->items)
        return;
    requestSelection([&wanted](std::set<const Timeline::Clip*>& items) { items = wanted; });
}

void TimelineScene::updateEditedItem() {
    // More than two selected clips have no edited item.
    const QList<ClipItem*> selected = selectedClipItems.size() <= 2 ? selectedClips() : QList<ClipItem*>();
    ClipItem* candidate = nullptr;
    ClipItem* partner = nullptr;
    if (selected.size() == 1) {
        candidate = selected.front();
    } else if (selected.size() == 2) {
        ClipItem* video = nullptr;
        ClipItem* audio = nullptr;
        for (ClipItem* item : selected) {
            const TrackTypes::TrackType track = item->timing().track;
            if (!video && (track == TrackTypes::OverlayVideo || track == TrackTypes::MainVideo))
                video = item;
            else if (!audio && track == TrackTypes::LinkedAudio)
                audio = item;
        }
        if (video && audio) {
            candidate = video;
            partner = audio;
        }
    }

    if (edited) {
        setHighlightBit(edited, ClipItem::EditHighlight, false);
        edited = nullptr;
        enableEnvelopes(nullptr, nullptr);
        resizer->enableResize(nullptr);
    }
    if (candidate && !moveController_->dragInProgress()) {
        edited = candidate;
        setHighlightBit(edited, ClipItem::EditHighlight, true);
        enableEnvelopes(edited, partner);
        if (edited->timing().track != TrackTypes::LinkedAudio)
            resizer->enableResize(edited);
    }
}

void TimelineScene::updateZOrder() {
    if (editInProgress())
        return;
    for (ClipItem* item : clipItems)
        item->setZValue(item->isSelected() ? 10.0 : 0.0);
}

void TimelineScene::followComposition(const Timeline::Object* timeline) {
    ::followComposition(*this, composition, timeline->composition);
}

const Composition::Marker* TimelineScene::followedMarker() const {
    if (!composition || !composition->marker)
        return nullptr;
    return markerIsObserved(composition->marker) ? composition->marker : nullptr;
}

void TimelineScene::markerUserChange(qint64 ms) {
    const Composition::Marker* playhead = followedMarker();
    const qint64 position = std::max<qint64>(ms, 0);
    if (playhead && playhead->position != position) {
        auto chain = Message::View<Composition::Marker>::change(playhead);
        chain->position = position;
        chain->user = true;
        return;
    }
    scrollToMarker(true);
}

void TimelineScene::scrollToMarker(bool force) {
    if (force)
        followPlayhead = true;
    const bool visible = !visibleArea(marker).isEmpty();
    if (visible)
        followPlayhead = true;
    if (editInProgress()) {
        followPlayhead = false;
        return;
    }
    if (visible || !followPlayhead)
        return;
    centerOn(marker);
}

void TimelineScene::updatePlaybackHighlight() {
    movedClips.clear();
    const Composition::Marker* playhead = followedMarker();
    if (!playhead)
        return;
    // Those lit so far, and the shown ones that the scene's index finds at
    // the playhead: the others stay dark.
    const long long t = playhead->position;
    QSet<const Timeline::Clip*> candidates;
    candidates.swap(playbackLit);
    const QRectF scene = sceneRect();
    const QRectF column(static_cast<qreal>(t) - 1, scene.top(), 3, scene.height());
    for (QGraphicsItem* item : items(column, Qt::IntersectsItemBoundingRect, Qt::SortOrder(-1)))
        if (!item->parentItem())
            if (auto* clipItem = dynamic_cast<ClipItem*>(item))
                candidates.insert(clipItem->clip());
    for (const Timeline::Clip* clip : std::as_const(candidates))
        if (ClipItem* item = clipItems.value(clip))
            lightClip(item, t);
}

void TimelineScene::updateMovedHighlight() {
    const Composition::Marker* playhead = followedMarker();
    if (!playhead) {
        movedClips.clear();
        return;
    }
    QSet<const Timeline::Clip*> candidates;
    candidates.swap(movedClips);
    candidates.unite(playbackLit);
    for (const Timeline::Clip* clip : std::as_const(candidates))
        if (ClipItem* item = clipItems.value(clip))
            lightClip(item, playhead->position);
}

void TimelineScene::lightClip(ClipItem* item, long long playhead) {
    const bool inside = item->covers(playhead);
    setHighlightBit(item, ClipItem::PlaybackHighlight, inside);
    if (inside)
        playbackLit.insert(item->clip());
    else
        playbackLit.remove(item->clip());
}

void TimelineScene::markerAdded(const Composition::Marker* added) {
    if (composition && composition->marker == added)
        marker->show();
}

void TimelineScene::markerRemoved(const Composition::Marker* removed) {
    if (composition && composition->marker == removed)
        marker->hide();
}

void TimelineScene::markerChanged(const Composition::Marker* changed) {
    if (changed != followedMarker())
        return;
    marker->setTime(changed->position);
    updatePlaybackHighlight();
    if (!view->horizontalScrollBar()->isSliderDown())
        scrollToMarker(changed->user);
}
