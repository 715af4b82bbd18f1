#include "ClipSpeed.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>

#include <algorithm>
#include <cmath>

bool ClipSpeed::hasSpeed(const Timeline::Clip& clip, const Timeline::ClipTiming& timing) {
    return !clip.unlimitedDuration && clip.sourceDuration > 0 && timing.sourceDuration > 0;
}

double ClipSpeed::speedOf(const Timeline::Clip& clip, const Timeline::ClipTiming& timing) {
    return hasSpeed(clip, timing) ? double(clip.sourceDuration) / double(timing.sourceDuration) : 1.0;
}

void ClipSpeed::setSpeed(const Timeline::Clip& clip, Timeline::ClipTiming& timing, double speed) {
    if (!hasSpeed(clip, timing) || speed <= 0)
        return;
    const long long wanted = std::llround(double(clip.sourceDuration) / speed);
    const double ratio = double(wanted) / double(timing.sourceDuration);
    timing.sourcePosition = std::llround(double(timing.sourcePosition) * ratio);
    timing.duration = std::max(Timeline::Clip::MIN_DURATION, std::llround(double(timing.duration) * ratio));
    timing.sourceDuration = wanted;
}
