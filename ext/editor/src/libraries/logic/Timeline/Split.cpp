// Clip split: the cut of one clip and the timeline controller's answer to
// a split request.
#include "logic/Timeline/Split.h"

#include "logic/Timeline/ClipCopy.h"
#include "logic/Timeline/ClipEngine.h"
#include "logic/Timeline/ClipIndex.h"
#include "logic/Timeline/SelectionEngine.h"

#include <interface/Animation/Item.h>
#include <interface/BeatDetection/Object.h>
#include <interface/Effect/Object.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Overlay/Preset.h>
#include <interface/Selection/Set.h>
#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Object.h>

#include <glog/logging.h>

#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace Timeline {

namespace {

// Masters on the video tracks are cut before the linked audio under them.
struct ByTrack {
    const Timeline::Object* timeline;
    bool operator()(const Timeline::Clip* a, const Timeline::Clip* b) const {
        const auto ta = timeline->clips.find(a);
        const auto tb = timeline->clips.find(b);
        const int trackA = ta == timeline->clips.end() ? 0 : ta->second.track;
        const int trackB = tb == timeline->clips.end() ? 0 : tb->second.track;
        return trackA != trackB ? trackA < trackB : a < b;
    }
};

// Whether the clip of `timeline` can be cut at `position`; `index` holds
// the timeline's main video clips, so that the one before is found at once.
bool canCut(const Timeline::Object& timeline, const ClipIndex& index, const Timeline::Clip* clip,
            long long position) {
    const ClipTiming& timing = timeline.clips.at(clip);
    long long enteringHalf = 0;
    if (timing.track == TrackTypes::MainVideo) {
        const auto at = index.from({TrackTypes::MainVideo, timing.timestamp, nullptr});
        if (at != index.trackBegin(TrackTypes::MainVideo))
            enteringHalf = timeline.clips.at(std::get<2>(std::prev(at)->first)).transitionHalf;
    }
    return Timeline::Object::canSplit(timing, enteringHalf, position);
}

}  // namespace

const Timeline::Clip* singleSplit(Timeline::Object* timeline, const Timeline::Clip* clip, long long position) {
    const auto found = timeline->clips.find(clip);
    if (found == timeline->clips.end())
        return clip;
    const ClipTiming t = found->second;
    if (position < Clip::MIN_DURATION || t.duration - position < Clip::MIN_DURATION)
        return clip;

    Timeline::Clip* half = copyOfClip(clip);

    ClipTiming& first = found->second;
    first.duration = position;
    first.transitionHalf = 0;
    first.fadeOutDuraion = 0;

    ClipTiming second = t;
    second.timestamp = t.timestamp + position;
    second.sourcePosition = t.sourcePosition + position;
    second.duration = t.duration - position;
    second.fadeInDuraion = 0;
    timeline->clips[half] = second;
    return half;
}

void Controller::notify(const SplitRequest& request) {
    const Timeline::Object* timeline = request.object;
    if (!timelineIsOwned(timeline))
        return;
    const Timeline::Object old(*timeline);
    Timeline::Object wanted(*timeline);
    // The slaves of each clip before the split.
    ClipIndex before = indexes.at(timeline);
    before.sync(old);

    std::set<const Timeline::Clip*, ByTrack> queue(ByTrack{&old});
    std::map<const Timeline::Clip*, long long> positions = request.splits;
    std::map<const Timeline::Clip*, const Timeline::Clip*> halves;
    for (const auto& entry : request.splits)
        queue.insert(entry.first);

    while (!queue.empty()) {
        const Timeline::Clip* clip = *queue.begin();
        queue.erase(queue.begin());
        const auto timing = wanted.clips.find(clip);
        if (timing == wanted.clips.end())
            continue;
        const long long position = positions.at(clip);
        const bool asked = request.splits.count(clip) != 0 && canCut(old, before, clip, position);
        if (!asked && timing->second.track != TrackTypes::LinkedAudio)
            continue;
        const Timeline::Clip* half = singleSplit(&wanted, clip, position);
        halves[clip] = half;

        // A slave cut with its master follows the master's second half.
        const auto link = old.links.find(clip);
        if (link != old.links.end() && half != clip) {
            const auto masterHalf = halves.find(link->second.master);
            if (masterHalf != halves.end() && masterHalf->second != link->second.master) {
                wanted.links[half] = Timeline::Link();
                wanted.links[half].master = masterHalf->second;
            }
        }
        for (const ClipIndex::Slave& slaveLink : before.slavesOf(clip)) {
            const Timeline::Clip* slave = slaveLink.clip;
            if (slaveLink.offset < position) {
                positions[slave] = position - slaveLink.offset;
                queue.insert(slave);
            } else if (wanted.links.count(slave)) {
                Timeline::Link& moved = wanted.links[slave];
                moved.master = halves.at(clip);
                moved.offset = slaveLink.offset - position;
            }
        }
    }

    processClipsAdded(timeline, &wanted);
    processClipsChanges(timeline, &wanted);
    commit(timeline, wanted);

    std::vector<const Timeline::Clip*> selected;
    for (const auto& [clip, half] : halves) {
        selected.push_back(clip);
        if (half != clip)
            selected.push_back(half);
    }
    selectionEngine->select(timeline, selected);
}

}  // namespace Timeline
