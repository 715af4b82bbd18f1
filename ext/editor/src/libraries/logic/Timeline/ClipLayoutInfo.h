#pragma once

namespace Timeline {
class Clip;
}

// One clip on a level of a track: its span in milliseconds. Items are told
// apart, and ordered, by their clip.
struct ClipLayoutInfo {
    double from = 0;
    double to = 0;
    const Timeline::Clip* clip = nullptr;

    bool operator<(const ClipLayoutInfo& other) const { return clip < other.clip; }
    bool operator==(const ClipLayoutInfo& other) const { return clip == other.clip; }
};
