#pragma once

namespace Film {
class Object;
}
namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

namespace Film {

// The first timeline of the film's chain that `timeline` derives from: the
// master of its timeline binding, of that one's, and so on.
const Timeline::Object* rootTimeline(const Film::Object* film, const Timeline::Object* timeline);
// The clip at the end of the clip's chain of bindings: its master, that
// one's, and so on, until a clip has none; the clip itself when unbound.
const Timeline::Clip* originOf(const Film::Object* film, const Timeline::Clip* clip);

}  // namespace Film
