#pragma once

#include <set>

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

// A clip filter of the timeline tools: drops the clips of the linked-audio
// track, which follow their video clip. Without a timeline it keeps all.
struct NativeAudioFiltrator {
    void operator()(std::set<const Timeline::Clip*>& clips, const Timeline::Object* timeline) const;
};
