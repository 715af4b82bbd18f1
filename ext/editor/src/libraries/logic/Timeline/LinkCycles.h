#pragma once

#include <vector>

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

namespace Timeline::Util {

// Whether linking `slave` to `master` would make the slave its own
// ancestor, following the timeline's links from `master`. The walk ends
// after as many steps as there are links, so a cycle elsewhere in the links
// does not hold it.
bool closesCycle(const Timeline::Object& timeline, const Timeline::Clip* slave, const Timeline::Clip* master);

// Of the linked `slaves`, those whose link lies on a cycle of the
// timeline's links: on each such cycle the first of `slaves` that it
// passes, in the order of `slaves`. A cycle that none of them is on is not
// named. Each clip is walked once, so the time is linear in the links
// followed from the slaves.
std::vector<const Timeline::Clip*> firstOnEachCycle(const Timeline::Object& timeline,
                                                    const std::vector<const Timeline::Clip*>& slaves);

}  // namespace Timeline::Util
