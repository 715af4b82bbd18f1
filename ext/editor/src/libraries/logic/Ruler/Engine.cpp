#include "logic/Ruler/Engine.h"

#include <beatfinder/IntervalBeatsFilter.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

namespace Ruler {

Controller::Engine::Engine(const Timeline::Object* timeline, const Timeline::Clip* clip)
    : timeline(timeline), clip(clip) {}

void Controller::Engine::map() {
    beats.clear();
    filteredBeats.clear();
    const BeatDetection::Object* rhythm = clip->rhythm;
    const auto found = timeline->clips.find(clip);
    if (!rhythm || found == timeline->clips.end())
        return;
    const Timeline::ClipTiming& timing = found->second;
    if (timing.sourceDuration <= 0)
        return;

    // A rhythm without an interval has every beat shown.
    if (rhythm->interval > 0)
        filteredBeats = Korvel::Proc::BeatDetection::IntervalBeatsFilter(rhythm->interval * 1000).Filtrate(rhythm->beats);
    else
        filteredBeats = rhythm->beats;
    if (filteredBeats.empty())
        return;

    const double r = static_cast<double>(clip->sourceDuration) / static_cast<double>(timing.sourceDuration);
    const auto first = static_cast<long long>(static_cast<double>(timing.sourcePosition) * r);
    const auto length = static_cast<long long>(static_cast<double>(timing.duration) * r + 0.5);
    for (auto beat = filteredBeats.lower_bound(first * 1000);
         beat != filteredBeats.end() && beat->first < (first + length) * 1000; ++beat) {
        const double at = static_cast<double>(beat->first) / (r * 1000.0) + static_cast<double>(timing.timestamp);
        beats.emplace(static_cast<long long>(at - static_cast<double>(timing.sourcePosition)), selected);
    }
}

}  // namespace Ruler
