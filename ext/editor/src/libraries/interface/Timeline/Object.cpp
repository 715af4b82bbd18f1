#include "interface/Timeline/Object.h"

#include "interface/Composition/Object.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Clip.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Timeline {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Serialize::BaseSerializer<Media::Video>(this);
    archive & Serialize::BaseSerializer<Media::Audio>(this);
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Name{"composition"} & composition;
    archive & Name{"clips"} & clips & Name{"links"} & links;
    archive & Name{"hiddenTracks"} & hiddenTracks & Name{"mutedTracks"} & mutedTracks;
}

SERIALIZE_DEFINE(Object, "Timeline::Object")

Object::TrackTiming Object::trackTiming(TrackTypes::TrackType track) const {
    TrackTiming timing;
    for (const auto& [clip, clipTiming] : clips)
        if (clipTiming.track == track)
            timing.emplace(clipTiming.timestamp, clip);  // after equal keys
    return timing;
}

std::set<const Clip*> Object::clipsAt(TrackTypes::TrackType track) const {
    std::set<const Clip*> result;
    for (const auto& [clip, timing] : clips)
        if (timing.track == track)
            result.insert(clip);
    return result;
}

std::set<const Clip*> Object::clipsAt(TrackTypes::TrackType track, long long t) const {
    std::set<const Clip*> result;
    for (const auto& [clip, timing] : clips)
        if (timing.track == track && timing.timestamp <= t && t < timing.timestamp + timing.duration)
            result.insert(clip);
    return result;
}

long long Object::trackDuration(const TrackTiming& timing) const {
    long long end = 0;
    for (const auto& [start, clip] : timing)
        end = std::max(end, start + clips.at(clip).duration);
    return end;
}

bool Object::canSplit(const Clip* clip, long long offset) const {
    const ClipTiming& timing = clips.at(clip);
    long long enteringHalf = 0;
    if (timing.track == TrackTypes::MainVideo) {
        const TrackTiming track = trackTiming(TrackTypes::MainVideo);
        const auto at = track.lower_bound(timing.timestamp);
        if (at != track.begin())
            enteringHalf = clips.at(std::prev(at)->second).transitionHalf;
    }
    return canSplit(timing, enteringHalf, offset);
}

bool Object::canSplit(const ClipTiming& timing, long long enteringHalf, long long offset) {
    const long long lower = Clip::MIN_DURATION + enteringHalf;
    const long long upper = timing.duration - timing.transitionHalf - Clip::MIN_DURATION;
    return lower <= offset && offset <= upper;
}

bool Object::isDisabledByTrack(const Clip* clip) const {
    const auto timing = clips.find(clip);
    switch (clip->type) {
    case Clip::Video:
    case Clip::Overlay:
        return timing != clips.end() && hiddenTracks.count(timing->second.track) != 0;
    case Clip::Audio: {
        const TrackTypes::TrackType track = timing != clips.end() ? timing->second.track : TrackTypes::None;
        if (mutedTracks.count(track))
            return true;
        if (track != TrackTypes::LinkedAudio)
            return false;
        // Muting a video track also silences the linked audio of its clips.
        const auto link = links.find(clip);
        if (link == links.end() || !link->second.master)
            return false;
        const auto master = clips.find(link->second.master);
        return master != clips.end() && mutedTracks.count(master->second.track) != 0;
    }
    default:
        return false;
    }
}

void Object::clearTrack(TrackTypes::TrackType track) {
    for (auto it = clips.begin(); it != clips.end();)
        it = it->second.track == track ? clips.erase(it) : std::next(it);
}

std::deque<const Clip*> Object::clipHeap(const Clip* clip) const {
    std::unordered_map<const Clip*, std::vector<const Clip*>> slaves;
    for (const auto& [slave, link] : links)
        slaves[link.master].push_back(slave);  // in slave-address order
    std::deque<const Clip*> heap{clip};
    std::unordered_set<const Clip*> listed{clip};
    for (std::size_t next = 0; next < heap.size(); ++next) {
        const auto found = slaves.find(heap[next]);
        if (found == slaves.end())
            continue;
        for (const Clip* slave : found->second)
            if (listed.insert(slave).second)
                heap.push_back(slave);
    }
    return heap;
}

bool Object::operator==(const Object& o) const {
    return static_cast<const Media::Video&>(*this) == static_cast<const Media::Video&>(o) &&
           static_cast<const Media::Audio&>(*this) == static_cast<const Media::Audio&>(o) && clips == o.clips &&
           links == o.links && hiddenTracks == o.hiddenTracks && mutedTracks == o.mutedTracks;
}

bool isEnabledInComposition(const Clip* clip, const Object* timeline) {
    if (!clip || clip->broken || !clip->enabled)
        return false;
    return !timeline->isDisabledByTrack(clip);
}

}  // namespace Timeline
