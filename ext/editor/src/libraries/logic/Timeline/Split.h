#pragma once

namespace Timeline {

class Clip;
class Object;

// Cuts the clip at `position` (from its start) inside an editable copy of a
// timeline: the clip keeps the first part and its fade-in, a new clip with
// copies of its parts takes the rest, the fade-out and the transition half.
// Returns the new clip, or `clip` itself when a part would be shorter than
// 10 ms or the clip is not on the copy. Links are left alone.
const Timeline::Clip* singleSplit(Timeline::Object* timeline, const Timeline::Clip* clip, long long position);

}  // namespace Timeline
