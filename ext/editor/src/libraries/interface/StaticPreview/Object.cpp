#include "interface/StaticPreview/Object.h"

#include "interface/Serialize/Walkers.h"

namespace StaticPreview {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"type"} & type;
}

SERIALIZE_DEFINE(Object, "StaticPreview::Object")

Object* Object::clone() const {
    return nullptr;
}

}  // namespace StaticPreview
