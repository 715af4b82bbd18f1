#pragma once

namespace Timeline {

class Clip;

// A new clip with the clip's plain fields and deep copies of its parts
// (transition, overlay, envelopes, rhythm, stabilization, effects); the
// stabilization copy shares the paths by which stabilization results are
// routed. A part that cannot be copied stays missing on the copy.
Timeline::Clip* copyOfClip(const Timeline::Clip* clip);

}  // namespace Timeline
