#pragma once

namespace Timeline {

class Clip;
class Object;

// Where a composition range lies: milliseconds on the timeline, its level
// and its z-value on that level.
struct RangeDesc {
    long long from = 0;
    long long to = 0;
    int level = 0;
    int zValue = 0;
};

// The clip's level in the composition: its track, but the linked audio of
// an overlay video plays as second audio. The clip is on the timeline.
int compositionLevelOf(const Object& timeline, const Clip* clip);

// Where a build puts the clip's own range when no transition reaches it.
RangeDesc placementOf(const Object& timeline, const Clip* clip);

}  // namespace Timeline
