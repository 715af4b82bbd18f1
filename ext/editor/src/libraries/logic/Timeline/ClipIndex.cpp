#include "logic/Timeline/ClipIndex.h"

#include <algorithm>
#include <limits>

namespace Timeline {

namespace {

constexpr long long kEarliest = std::numeric_limits<long long>::min();

}  // namespace

long long clipEnd(const ClipTiming& timing) {
    long long end = 0;
    if (!__builtin_add_overflow(timing.timestamp, timing.duration, &end))
        return end;
    return timing.duration > 0 ? std::numeric_limits<long long>::max() : kEarliest;
}

void ClipIndex::sync(const Object& timeline) {
    if (clips_.empty() && links_.empty()) {
        build(timeline);
        return;
    }
    using Clips = decltype(Object::clips);
    using Links = decltype(Object::links);
    Clips::forEachDifference(clips_, timeline.clips, [this](const Clip* clip, const ClipTiming* was,
                                                            const ClipTiming* now) {
        if (was) {
            placements_.erase({was->track, was->timestamp, clip});
            spots_.erase({was->track, was->trackLevel, was->timestamp, clip});
            if (was->track == TrackTypes::MainVideo)
                mainEnds_.erase({clipEnd(*was), clip});
        }
        if (now) {
            placements_[{now->track, now->timestamp, clip}];
            spots_[{now->track, now->trackLevel, now->timestamp, clip}];
            if (now->track == TrackTypes::MainVideo)
                mainEnds_[{clipEnd(*now), clip}];
        }
    });
    Links::forEachDifference(links_, timeline.links, [this](const Clip* slave, const Link* was, const Link* now) {
        if (was)
            slaves_.erase({was->master, slave});
        if (now)
            slaves_[{now->master, slave}] = now->offset;
    });
    clips_ = timeline.clips;
    links_ = timeline.links;
}

void ClipIndex::build(const Object& timeline) {
    const auto& clips = timeline.clips;
    std::vector<std::pair<Placement, Mark>> placements;
    std::vector<std::pair<Spot, Mark>> spots;
    std::vector<std::pair<std::pair<long long, const Clip*>, Mark>> mainEnds;
    placements.reserve(clips.size());
    spots.reserve(clips.size());
    for (const auto& [clip, timing] : clips) {
        placements.push_back({{timing.track, timing.timestamp, clip}, {}});
        spots.push_back({{timing.track, timing.trackLevel, timing.timestamp, clip}, {}});
        if (timing.track == TrackTypes::MainVideo)
            mainEnds.push_back({{clipEnd(timing), clip}, {}});
    }
    std::vector<std::pair<MasterLink, long long>> slaves;
    slaves.reserve(timeline.links.size());
    for (const auto& [slave, link] : timeline.links)
        slaves.push_back({{link.master, slave}, link.offset});
    // Each key holds a clip of its own: no two are equal.
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(placements.begin(), placements.end(), byKey);
    std::sort(spots.begin(), spots.end(), byKey);
    std::sort(mainEnds.begin(), mainEnds.end(), byKey);
    std::sort(slaves.begin(), slaves.end(), byKey);
    placements_ = Placements::fromSorted(placements.begin(), placements.end());
    spots_ = Spots::fromSorted(spots.begin(), spots.end());
    mainEnds_ = decltype(mainEnds_)::fromSorted(mainEnds.begin(), mainEnds.end());
    slaves_ = decltype(slaves_)::fromSorted(slaves.begin(), slaves.end());
    clips_ = clips;
    links_ = timeline.links;
}

ClipIndex::Placements::const_iterator ClipIndex::trackBegin(TrackTypes::TrackType track) const {
    return placements_.lower_bound({track, kEarliest, nullptr});
}

ClipIndex::Placements::const_iterator ClipIndex::trackEnd(TrackTypes::TrackType track) const {
    return placements_.lower_bound({static_cast<TrackTypes::TrackType>(track + 1), kEarliest, nullptr});
}

long long ClipIndex::mainEnd() const {
    return mainEnds_.empty() ? 0 : std::prev(mainEnds_.end())->first.first;
}

std::vector<ClipIndex::Slave> ClipIndex::slavesOf(const Clip* master) const {
    std::vector<Slave> slaves;
    for (auto it = slaves_.lower_bound({master, nullptr}); it != slaves_.end() && it->first.first == master; ++it)
        slaves.push_back({it->first.second, it->second});
    return slaves;
}

}  // namespace Timeline
