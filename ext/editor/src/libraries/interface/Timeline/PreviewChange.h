#pragma once

namespace Timeline {

class Clip;

// Whether a clip's change only brought it a new preview: no edit of the
// clip, which sessions and logs of edits pass over.
bool isPreviewChange(const Clip& before, const Clip& after);

}  // namespace Timeline
