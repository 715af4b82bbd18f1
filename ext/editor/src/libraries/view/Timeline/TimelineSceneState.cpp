// Track flags and the playhead: the scene asks the model for each change
// and shows the model's answer.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/Items/MarkerItem.h"

#include <interface/Composition/Object.h>

void TimelineScene::hideTrack(TrackTypes::TrackType track, bool hide) {
    setTrackState(&Timeline::Object::hiddenTracks, track, hide);
}

void TimelineScene::muteTrack(TrackTypes::TrackType track, bool mute) {
    setTrackState(&Timeline::Object::mutedTracks, track, mute);
}

void TimelineScene::setTrackState(std::set<TrackTypes::TrackType> Timeline::Object::*tracks,
                                  TrackTypes::TrackType track, bool on) {
    const Timeline::Object* followed = timeline();
    if (!followed || ((followed->*tracks).count(track) != 0) == on)
        return;
    auto chain = timelineChange(followed);
    if (on)
        ((*chain).*tracks).insert(track);
    else
        ((*chain).*tracks).erase(track);
}

void TimelineScene::followComposition(const Timeline::Object* timeline) {
    if (timeline->composition == composition)
        return;
    if (composition)
        compositionForget(composition);
    composition = timeline->composition;
    if (composition)
        compositionObserve(composition);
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
    if (visibleArea(marker).isEmpty())
        centerOn(marker);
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
    if (changed->user && visibleArea(marker).isEmpty())
        centerOn(marker);
}
