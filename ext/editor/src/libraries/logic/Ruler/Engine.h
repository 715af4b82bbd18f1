#pragma once

#include "logic/Ruler/Controller.h"

#include <map>

namespace Ruler {

// The beats of one clip with a rhythm, at timeline times.
class Controller::Engine {
public:
    Engine(const Timeline::Object* timeline, const Timeline::Clip* clip);

    // Maps the clip's rhythm, thinned to its interval, onto the part of the
    // media the clip plays, at the clip's place on its timeline; each
    // millisecond keeps its earliest beat. No beats when the clip is not on
    // its timeline or its timing has no source length.
    void map();

    const Timeline::Object* timeline;
    const Timeline::Clip* clip;
    // Timeline time (ms) to the clip's `selected` flag when mapped.
    std::map<long long, bool> beats;
    bool selected = false;
    // The rhythm's beats (µs to strength) that passed the interval filter.
    std::map<long long, double> filteredBeats;
};

}  // namespace Ruler
