#pragma once

#include "logic/Timeline/ClipIndex.h"

#include <vector>

namespace Timeline::Util {

// Whether clips of the track have levels: the overlay video, second audio,
// titles and main audio tracks.
bool hasLevels(TrackTypes::TrackType track);

// Restacks the levels of the clip's track in an editable timeline so that
// clips of one level never overlap; the clip keeps its level against those
// it overlaps, which move down. Levels are renumbered from 0. Only the
// overlay video, second audio, titles and main audio tracks have levels;
// for a clip on another track, or not on the timeline, nothing changes.
void updateLevels(Timeline::Object* timeline, const Timeline::Clip* clip);
// The same, given the clips of the clip's track.
void updateLevels(Timeline::Object* timeline, const Timeline::Clip* clip,
                  const std::vector<const Timeline::Clip*>& track);
// Whether restacking the levels of the track would change nothing in the
// timeline: its levels run from 0 without a gap, and no clip overlaps the
// next of its level (by start, equal starts in clip order). When given,
// `leveled` holds the clips of a state in which the track's levels stood
// so, and only the clips that differ since are looked at. `index` must be
// up to date with the timeline.
bool levelsStand(const Timeline::Object& timeline, TrackTypes::TrackType track,
                 const decltype(Timeline::Object::clips)* leveled, const ClipIndex& index);

}  // namespace Timeline::Util
