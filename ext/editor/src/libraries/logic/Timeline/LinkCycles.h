#pragma once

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

}  // namespace Timeline::Util
