#pragma once

#include <vector>

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

namespace Timeline::Util {

// Restacks the levels of the clip's track in an editable timeline so that
// clips of one level never overlap; the clip keeps its level against those
// it overlaps, which move down. Levels are renumbered from 0. Only the
// overlay video, second audio, titles and main audio tracks have levels;
// for a clip on another track, or not on the timeline, nothing changes.
void updateLevels(Timeline::Object* timeline, const Timeline::Clip* clip);
// The same, given the clips of the clip's track.
void updateLevels(Timeline::Object* timeline, const Timeline::Clip* clip,
                  const std::vector<const Timeline::Clip*>& track);

}  // namespace Timeline::Util
