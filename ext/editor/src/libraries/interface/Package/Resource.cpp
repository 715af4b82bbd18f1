#include "interface/Package/Resource.h"

#include "interface/Serialize/Walkers.h"

namespace Package {

using Serialize::Name;

template <class Archive>
void Resource::InteractionWithArchive(Archive& archive) {
    archive & Name{"type"} & type & Name{"id"} & id & Name{"file"} & file;
}

SERIALIZE_DEFINE_OPERATIONS(Resource, "Package::Resource")

bool operator==(const Resource& a, const Resource& b) {
    return a.type == b.type && a.id == b.id && a.file == b.file;
}

}  // namespace Package
