#include "interface/Transition/Object.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Types/String.h"

#include <tuple>
#include <typeinfo>
#include <utility>

namespace Transition {

namespace {

const Types::String transitionMimeType(QStringLiteral("x-application/TransitionObject-serialized"));

}  // namespace

const Types::String* const Object::mimeType = &transitionMimeType;

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"id"} & id & Name{"tag"} & tag & Name{"description"} & description & Name{"strategy"} &
        strategy;
}

SERIALIZE_DEFINE(Object, "Transition::Object")

Object::Object(std::string id) : id(std::move(id)) {}

bool Object::operator==(const Object& other) const {
    return typeid(*this) == typeid(other) &&
           std::tie(id, tag, description, strategy) ==
               std::tie(other.id, other.tag, other.description, other.strategy);
}

}  // namespace Transition
