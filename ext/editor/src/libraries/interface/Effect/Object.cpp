#include "interface/Effect/Object.h"

#include "interface/Serialize/SameBody.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Types/String.h"

#include <typeinfo>
#include <utility>

namespace Effect {

namespace {

const Types::String audioEffectMimeType(QStringLiteral("x-application/AudioEffectObject-serialized"));
const Types::String videoEffectMimeType(QStringLiteral("x-application/VideoEffectObject-serialized"));

}  // namespace

const Types::String* const Object::audioMimeType = &audioEffectMimeType;
const Types::String* const Object::videoMimeType = &videoEffectMimeType;

using Serialize::Name;

// The archive lists the fields in another order than the class.
template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"id"} & id & Name{"tag"} & tag & Name{"uniqueId"} & uniqueId & Name{"description"} &
        description;
}

SERIALIZE_DEFINE(Object, "Effect::Object")

Object::Object(std::string id, std::string uniqueId) : id(std::move(id)), uniqueId(std::move(uniqueId)) {}

int Object::type() const {
    return 0;
}

int Object::impl() const {
    return type();
}

bool Object::operator==(const Object& other) const {
    return typeid(*this) == typeid(other) && Serialize::sameBody(*this, other);
}

}  // namespace Effect
