#include "interface/BeatDetection/Object.h"

#include "interface/Serialize/Walkers.h"

namespace BeatDetection {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"interval"} & interval & Name{"beats"} & beats;
}

SERIALIZE_DEFINE(Object, "BeatDetection::Object")

bool Object::operator==(const Object& other) const {
    return interval == other.interval && beats == other.beats;
}

}  // namespace BeatDetection
