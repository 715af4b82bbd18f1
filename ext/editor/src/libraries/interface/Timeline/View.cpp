#include "interface/Timeline/View.h"

#include "interface/Composition/Marker.h"
#include "interface/Composition/Object.h"

#include <vector>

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

void View::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                           const Timeline::Object* after) {
    // Collected first: following a clip runs hooks that may look at the maps.
    std::vector<const Timeline::Clip*> gained, lost;
    using Clips = decltype(before->clips);
    Clips::forEachDifference(before->clips, after->clips, [&](const Timeline::Clip* clip, const auto* was,
                                                              const auto* now) {
        if (!was)
            gained.push_back(clip);
        else if (!now)
            lost.push_back(clip);
    });
    clipTimelines_.reserve(clipTimelines_.size() + gained.size());
    for (const Timeline::Clip* clip : gained)
        followClip(timeline, clip);
    for (const Timeline::Clip* clip : lost)
        dropClip(clip);

    if (before->selection != after->selection) {
        if (const Selection::Set<Timeline::Clip>* old = before->selection) {
            selectionTimelines_.erase(old);
            if (selectionIsObserved(old) && !selectionIsOwned(old))
                selectionForget(old);
        }
        if (const Selection::Set<Timeline::Clip>* now = after->selection) {
            selectionTimelines_[now] = timeline;
            if (!selectionIsObserved(now))
                selectionObserve(now);
        }
    }
    if (before->composition != after->composition)
        compositionChanged(timeline, after->composition);
}

const Timeline::Object* View::timelineOf(const Timeline::Clip* clip) const {
    const Timeline::Object* const* found = clipTimelines_.find(clip);
    return found ? *found : nullptr;
}

const Timeline::Object* View::timelineOf(const Selection::Set<Timeline::Clip>* selection) const {
    const auto found = selectionTimelines_.find(selection);
    return found == selectionTimelines_.end() ? nullptr : found->second;
}

void View::followClip(const Timeline::Object* timeline, const Timeline::Clip* clip) {
    *clipTimelines_.tryEmplace(clip).first = timeline;
    if (!clipIsObserved(clip))
        clipObserve(clip);
}

void View::dropClip(const Timeline::Clip* clip) {
    clipTimelines_.erase(clip);
    // The table keeps its slots until it empties: a closed project gives
    // them back.
    if (clipTimelines_.empty())
        clipTimelines_.clear();
    // Null for a clip followed and not owned: one lookup where a closed
    // project's clips leave every view.
    if (!clipOwnerPointer(clip))
        clipForget(clip);
}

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
