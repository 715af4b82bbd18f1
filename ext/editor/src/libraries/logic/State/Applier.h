#pragma once

#include <interface/TrackTypes/TrackType.h>

#include <set>

namespace Timeline {
class Object;
}

namespace State {

struct Dump;
struct TimelineDiff;

// Puts a recorded state back through change requests; what the undo
// commands call. An apply step does nothing while another one runs.
class Applier {
public:
    virtual ~Applier() = default;

    virtual void applyTracks(const Timeline::Object* timeline, const std::set<TrackTypes::TrackType>& muted,
                             const std::set<TrackTypes::TrackType>& hidden) = 0;
    // Gives the clips and links of `diff` their state after the change
    // (`after`) or before it; the rest of the timeline stays.
    virtual void applyDiff(const Timeline::Object* timeline, const TimelineDiff& diff, bool after) = 0;
    // Gives the clip of `clipId` the properties and parts of the archived
    // clip `state`; its place, file and name stay.
    virtual void applyClip(long long clipId, const Dump& state) = 0;
};

}  // namespace State
