// The timeline controller's answers to the overlay, transition and clip
// add requests.
#include "logic/Timeline/ClipEngine.h"
#include "logic/Timeline/FileEngine.h"

#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/Timeline/Clip.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace Timeline {

namespace {

long long overlayDuration(const Overlay::Preset& preset) {
    switch (preset.type) {
    case 1:
        return Clip::DEFAULT_TITLE_CLIP_DURATION;
    case 2:
    case 3:
        return Clip::DEFAULT_CALLOUT_CLIP_DURATION;
    default:
        return Clip::MIN_DURATION;
    }
}

bool holdsMainVideo(const Timeline::Object& timeline) {
    return std::any_of(timeline.clips.begin(), timeline.clips.end(),
                       [](const auto& entry) { return entry.second.track == TrackTypes::MainVideo; });
}

}  // namespace

void Controller::notify(const OverlayAddRequest& request) {
    std::unique_ptr<const Overlay::Preset> preset(request.preset);
    const Timeline::Object* timeline = request.object;
    if (!preset || !timelineIsOwned(timeline))
        return;
    const long long duration = overlayDuration(*preset);

    auto* clip = new Timeline::Clip;
    clip->type = Clip::Overlay;
    clip->timeline = timeline;
    clip->overlay = preset.release();
    const Types::String noName;
    clip->name = &noName;
    clip->sourceDuration = duration;
    clip->unlimitedDuration = true;

    Timeline::Object wanted(*timeline);
    // The first clip of a timeline always goes to the main video track.
    Timeline::ClipTiming& timing = wanted.clips[clip];
    timing.track = holdsMainVideo(wanted) ? request.track : TrackTypes::MainVideo;
    timing.timestamp = request.position;
    timing.sourceDuration = duration;
    timing.duration = duration;
    engage(timeline, clip, wanted);
    handleClipInserted(&wanted, clip);
    commit(timeline, wanted);
}

void Controller::notify(const TransitionAddRequest& request) {
    std::unique_ptr<Transition::Object> transition(request.transition);
    const Timeline::Object* timeline = request.object;
    const Timeline::Clip* clip = request.clip;
    if (!transition || !clip || !timelineIsOwned(timeline) || !clipEngines.count(clip))
        return;
    const auto own = timeline->clips.find(clip);
    if (own == timeline->clips.end() || own->second.track != TrackTypes::MainVideo || clip->type == Clip::Overlay)
        return;
    const Timeline::ClipTiming& timing = own->second;

    long long half = 0;
    if (timing.transitionHalf != 0 && clip->transition) {
        // A replaced transition keeps its length.
        half = timing.transitionHalf;
    } else {
        const Timeline::Object::TrackTiming main = timeline->trackTiming(TrackTypes::MainVideo);
        auto at = std::find_if(main.begin(), main.end(), [&](const auto& entry) { return entry.second == clip; });
        long long room = timing.duration;
        if (at != main.begin())
            room -= timeline->clips.at(std::prev(at)->second).transitionHalf;
        const auto next = std::next(at);
        if (next != main.end() && !next->second->unlimitedDuration) {
            const Timeline::ClipTiming& following = timeline->clips.at(next->second);
            room = std::min(room, following.duration - following.transitionHalf);
        }
        half = std::min(room / 2, request.halfDuration);
    }
    if (half < Clip::MIN_DURATION)
        return;

    Timeline::Clip withTransition(*clip);
    withTransition.transition = transition.release();
    clipEngines.at(clip)->changeRequested(clipOwnerPointer(clip), &withTransition);

    Timeline::Object wanted(*timeline);
    wanted.clips.at(clip).transitionHalf = half;
    processClipsChanges(timeline, &wanted);
    commit(timeline, wanted);
}

void Controller::notify(const ClipAddRequest& request) {
    const Timeline::Object* timeline = request.object;
    if (!timelineIsOwned(timeline))
        return;
    const Media::File* file = addPendingFile(timeline, request.path);
    requestedTracks[file] = {request.track, request.trackLevel};
    requestedPositions[file] = request.position;
    if (request.select)
        filesToSelect.push_back(file);
}

const Media::File* Controller::addPendingFile(const Timeline::Object* timeline, const Types::String* path) {
    auto file = std::make_unique<Media::File>();
    file->path = path;
    file->isOpening = true;
    // Pending before the add: a file that opens at once finds its batch.
    pendingFiles.push_back(file.get());
    return fileEngine->addNewFile(std::move(file), timeline);
}

}  // namespace Timeline
