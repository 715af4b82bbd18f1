#pragma once

namespace Timeline {

class Clip;
class ClipTiming;
class Object;

// Where a composition range lies: milliseconds on the timeline, its level
// and its z-value on that level.
struct RangeDesc {
    long long from = 0;
    long long to = 0;
    int level = 0;
    int zValue = 0;
};

// The level in the composition of a clip of the timeline on `track`: the
// track, but the linked audio of an overlay video plays as second audio.
int compositionLevelOf(const Object& timeline, const Clip* clip, int track);

// Where a build puts the range of a clip of the timeline with `timing` when
// no transition reaches the clip.
RangeDesc placementOf(const Object& timeline, const Clip* clip, const ClipTiming& timing);

}  // namespace Timeline
