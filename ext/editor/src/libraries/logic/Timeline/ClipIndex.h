#pragma once

#include <interface/Timeline/Object.h>
#include <interface/Types/SharedMap.h>

#include <tuple>
#include <utility>
#include <vector>

namespace Timeline {

// Where the timing ends, held at the limits of long long: a stored timing
// may lie anywhere.
long long clipEnd(const ClipTiming& timing);

// What the editing rules look up in a timeline again and again: its clips
// by track and start, the main video track's ends and each master's slaves.
// A sync brings it up to date with the differences since the last one, so
// that keeping it beside a timeline costs what an edit touched. Copies
// share their entries until they sync.
class ClipIndex {
public:
    struct Mark {
        bool operator==(const Mark&) const { return true; }
    };
    // Track, start, clip: a track's clips by start, equal starts in clip order.
    using Placement = std::tuple<TrackTypes::TrackType, long long, const Clip*>;
    using Placements = Types::SharedMap<Placement, Mark>;
    // Track, level, start, clip: a level's clips by start, equal starts in clip order.
    using Spot = std::tuple<TrackTypes::TrackType, int, long long, const Clip*>;
    using Spots = Types::SharedMap<Spot, Mark>;
    struct Slave {
        const Clip* clip;
        long long offset;
    };

    // Catches up with the timeline's clips and links.
    void sync(const Object& timeline);

    // The track's clips by start, as a range of placements.
    Placements::const_iterator trackBegin(TrackTypes::TrackType track) const;
    Placements::const_iterator trackEnd(TrackTypes::TrackType track) const;
    // The first clip of the track at or after the placement.
    Placements::const_iterator from(const Placement& placement) const { return placements_.lower_bound(placement); }
    // Every clip by track, level and start.
    const Spots& spots() const { return spots_; }
    bool onMainVideo() const { return !mainEnds_.empty(); }
    // The largest end of the main video clips; 0 without any.
    long long mainEnd() const;
    // The master's slaves in slave-address order, with their link offsets.
    std::vector<Slave> slavesOf(const Clip* master) const;

private:
    using MasterLink = std::pair<const Clip*, const Clip*>;

    // The sync of an empty index: every entry at once, in key order.
    void build(const Object& timeline);

    Placements placements_;
    Spots spots_;
    Types::SharedMap<std::pair<long long, const Clip*>, Mark> mainEnds_;
    Types::SharedMap<MasterLink, long long> slaves_;
    // The state of the last sync.
    decltype(Object::clips) clips_;
    decltype(Object::links) links_;
};

}  // namespace Timeline
