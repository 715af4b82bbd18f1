#include "NativeAudioFiltrator.h"

#include <interface/Timeline/Object.h>

#include <utility>

void NativeAudioFiltrator::operator()(std::set<const Timeline::Clip*>& clips,
                                      const Timeline::Object* timeline) const {
    if (!timeline)
        return;
    const auto& timings = std::as_const(timeline->clips);
    for (auto it = clips.begin(); it != clips.end();) {
        const auto timing = timings.find(*it);
        const bool linkedAudio = timing != timings.end() && timing->second.track == TrackTypes::LinkedAudio;
        it = linkedAudio ? clips.erase(it) : std::next(it);
    }
}
