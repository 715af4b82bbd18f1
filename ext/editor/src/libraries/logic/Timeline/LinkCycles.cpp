#include "logic/Timeline/LinkCycles.h"

#include <interface/Timeline/Object.h>

namespace Timeline::Util {

bool closesCycle(const Timeline::Object& timeline, const Timeline::Clip* slave, const Timeline::Clip* master) {
    const Timeline::Clip* at = master;
    for (std::size_t steps = timeline.links.size() + 1; at && steps > 0; --steps) {
        if (at == slave)
            return true;
        const auto link = timeline.links.find(at);
        if (link == timeline.links.end())
            return false;
        at = link->second.master;
    }
    return false;
}

}  // namespace Timeline::Util
