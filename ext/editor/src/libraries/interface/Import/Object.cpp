#include "interface/Import/Object.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Types/String.h"

#include <tuple>

namespace Import {

namespace {

const Types::String importMimeType(QStringLiteral("x-application/ImportObject-serialized"));

}  // namespace

const Types::String* const Object::mimeType = &importMimeType;

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"tag"} & tag & Name{"description"} & description & Name{"location"} & location;
    archive & Name{"remoteUrl"} & remoteUrl & Name{"kind"} & kind & Name{"category"} & category;
}

SERIALIZE_DEFINE(Object, "Import::Object")

bool Object::operator==(const Object& o) const {
    return std::tie(tag, description, location, remoteUrl, kind, category) ==
           std::tie(o.tag, o.description, o.location, o.remoteUrl, o.kind, o.category);
}

}  // namespace Import
