#pragma once

#include <interface/Media/File.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Link.h>
#include <interface/TrackTypes/TrackType.h>

#include <map>
#include <utility>
#include <vector>

namespace FilePreset {
class Preset;
}

namespace Timeline {

class Clip;

// A new clip and where it goes.
struct ClipDescription {
    Timeline::Clip* clip = nullptr;
    Timeline::ClipTiming timing;
};

// The clips made of one file. The caller owns the clips.
struct FileProduct {
    std::map<const Timeline::Clip*, Timeline::Link> links;
    // By ascending track type.
    std::vector<ClipDescription> video;
    // By ascending track type as first resolved (the linked audio track
    // they may move to later does not reorder them).
    std::vector<ClipDescription> audio;
};

using TrackPlace = std::pair<TrackTypes::TrackType, int>;

// The clips of an opened file: without layout hints, a clip of its first
// video track (16, or 32 when asked for) and one of its first audio track,
// which lies on the linked audio track under the video clip or, without
// video, on 96 (or 64 when asked for). With hints, a clip of every track,
// each on the track the hints give it; a track the hints do not name takes
// the asked-for place. A still picture without audio lasts 4000 ms.
// An overlay video of a file with hints is placed as a picture in picture
// in the corner of the main video that the hints name, for a timeline of
// `width` by `height`.
FileProduct buildClipsFromFile(int width, int height, const Media::File* file, TrackPlace track,
                               const FilePreset::Preset* preset = nullptr);

// The place of the file's video (audio) track `index`: the hints' place
// when the file has hints, else `fallback`. An audio track hinted for the
// main video track of a file without video takes the fallback's track.
TrackPlace resolveTrack(const Media::File::Track::Video* track, int index, const TrackPlace& fallback,
                        const FilePreset::Preset* preset);
TrackPlace resolveTrack(const Media::File::Track::Audio* track, int index, const TrackPlace& fallback,
                        const FilePreset::Preset* preset);

}  // namespace Timeline
