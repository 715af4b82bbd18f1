#include "logic/Timeline/LinkCycles.h"

#include <interface/Timeline/Object.h>

#include <algorithm>
#include <unordered_map>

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

std::vector<const Timeline::Clip*> firstOnEachCycle(const Timeline::Object& timeline,
                                                    const std::vector<const Timeline::Clip*>& slaves) {
    std::unordered_map<const Timeline::Clip*, std::size_t> place;
    for (std::size_t i = 0; i < slaves.size(); ++i)
        place.emplace(slaves[i], i);
    // Each clip met, with the walk that met it first.
    std::unordered_map<const Timeline::Clip*, std::size_t> walkOf;
    std::vector<const Timeline::Clip*> path;
    std::vector<std::size_t> firsts;
    for (std::size_t walk = 0; walk < slaves.size(); ++walk) {
        path.clear();
        const Timeline::Clip* at = slaves[walk];
        while (at && walkOf.emplace(at, walk).second) {
            path.push_back(at);
            const auto link = timeline.links.find(at);
            at = link == timeline.links.end() ? nullptr : link->second.master;
        }
        // Only a clip met again on this walk closes a cycle; an earlier
        // walk has looked at all that follows it.
        if (!at || walkOf.at(at) != walk)
            continue;
        std::size_t first = slaves.size();
        for (auto member = std::find(path.begin(), path.end(), at); member != path.end(); ++member) {
            const auto found = place.find(*member);
            if (found != place.end())
                first = std::min(first, found->second);
        }
        if (first != slaves.size())
            firsts.push_back(first);
    }
    std::sort(firsts.begin(), firsts.end());
    std::vector<const Timeline::Clip*> named;
    named.reserve(firsts.size());
    for (std::size_t i : firsts)
        named.push_back(slaves[i]);
    return named;
}

}  // namespace Timeline::Util
