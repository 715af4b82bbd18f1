#include "logic/Film/Bindings.h"

#include <interface/Film/Object.h>

#include <set>

namespace Film {

const Timeline::Object* rootTimeline(const Film::Object* film, const Timeline::Object* timeline) {
    std::set<const Timeline::Object*> seen;
    for (bool found = true; found && seen.insert(timeline).second;) {
        found = false;
        for (const auto& [master, slave] : film->timelineBindings)
            if (slave == timeline && master) {
                timeline = master;
                found = true;
                break;
            }
    }
    return timeline;
}

const Timeline::Clip* originOf(const Film::Object* film, const Timeline::Clip* clip) {
    std::set<const Timeline::Clip*> seen;
    for (auto bound = film->clipBindings.find(clip);
         bound != film->clipBindings.end() && bound->second && seen.insert(clip).second;
         bound = film->clipBindings.find(clip))
        clip = bound->second;
    return clip;
}

}  // namespace Film
