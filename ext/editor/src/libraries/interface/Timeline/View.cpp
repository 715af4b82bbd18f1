#include "interface/Timeline/View.h"

#include "interface/Composition/Marker.h"
#include "interface/Composition/Object.h"

namespace Timeline {

namespace {

long long playheadPosition(const Timeline::Object* timeline) {
    if (!timeline || !timeline->composition || !timeline->composition->marker)
        return 0;
    return timeline->composition->marker->position;
}

TrackTypes::TrackType overlayTrack(const Timeline::Object* timeline) {
    const bool mainVideoHoldsClips = timeline && !timeline->clipsAt(TrackTypes::MainVideo).empty();
    return mainVideoHoldsClips ? TrackTypes::Titles : TrackTypes::MainVideo;
}

}  // namespace

void View::splitClips(const Timeline::Object* timeline, const std::map<const Timeline::Clip*, long long>& splits) {
    PubSub::publish(SplitRequest(timeline, splits));
}

void View::addOverlayClip(const Timeline::Object* timeline, const Overlay::Preset* preset) {
    OverlayAddRequest request(timeline);
    request.preset = preset;
    request.position = playheadPosition(timeline);
    request.track = overlayTrack(timeline);
    PubSub::publish(request);
}

}  // namespace Timeline
