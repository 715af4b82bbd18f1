#include "interface/Editor/Object.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Clip.h"

#include <tuple>

namespace Editor {

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Serialize::Name{"enabled"} & enabled & Serialize::Name{"clips"} & clips;
}

SERIALIZE_DEFINE(Object, "Editor::Object")

bool Object::operator==(const Object& o) const {
    return std::tie(timeline, worker, engine, enabled, clips) ==
           std::tie(o.timeline, o.worker, o.engine, o.enabled, o.clips);
}

}  // namespace Editor
