#include "NativeAudioFiltrator.h"

#include <interface/Timeline/ClipTimings.h>

#include <utility>

void NativeAudioFiltrator::operator()(std::set<const Timeline::Clip*>& clips,
                                      const Timeline::Object* timeline) const {
    if (!timeline)
        return;
    std::set<const Timeline::Clip*> kept;
    Timeline::forEachTiming(clips, *timeline, [&kept](const Timeline::Clip* clip, const Timeline::ClipTiming* timing) {
        if (!timing || timing->track != TrackTypes::LinkedAudio)
            kept.emplace_hint(kept.end(), clip);
    });
    clips = std::move(kept);
}
