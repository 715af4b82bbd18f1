#pragma once

namespace Timeline {
class Clip;
class ClipTiming;
class Object;
}  // namespace Timeline

// Strict orders of timeline clips: by track, then level, then start.
struct ClipTimingOrder {
    bool operator()(const Timeline::ClipTiming& a, const Timeline::ClipTiming& b) const;
};

// By start alone.
struct ClipTimestampOrder {
    bool operator()(const Timeline::ClipTiming& a, const Timeline::ClipTiming& b) const;
};

// Clips of one timeline by their timings; a clip that is not on the
// timeline throws std::out_of_range.
class ClipOrder {
public:
    explicit ClipOrder(const Timeline::Object* timeline) : timeline_(timeline) {}
    bool operator()(const Timeline::Clip* a, const Timeline::Clip* b) const;

private:
    const Timeline::Object* timeline_;
};
