#pragma once

#include <interface/Timeline/ClipTiming.h>

#include <optional>
#include <vector>

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

namespace State {

class ClipMemory;

// One clip's timing before and after a change of its timeline; absent where
// the clip was not (or is no longer) on the timeline.
struct TimingChange {
    long long clipId = 0;
    std::optional<Timeline::ClipTiming> before;
    std::optional<Timeline::ClipTiming> after;
};

// A clip's link, its master named by clip id.
struct LinkValue {
    long long masterId = 0;
    long long offset = 0;
};

struct LinkChange {
    long long clipId = 0;
    std::optional<LinkValue> before;
    std::optional<LinkValue> after;
};

// What a change of a timeline's clips and links altered: only the entries
// that differ, so a step costs what the change touched. Clips are named by
// their ids in `memory` (registered on first sight).
struct TimelineDiff {
    std::vector<TimingChange> timings;
    std::vector<LinkChange> links;
    // The clips only `before` holds.
    std::vector<const Timeline::Clip*> leaving;

    bool isEmpty() const { return timings.empty() && links.empty(); }
    // Every clip id the change names: each timing's and link's clip and
    // each link's master, as often as they stand.
    std::vector<long long> clipIds() const;

    static TimelineDiff between(const Timeline::Object& before, const Timeline::Object& after, ClipMemory& memory);
};

}  // namespace State
