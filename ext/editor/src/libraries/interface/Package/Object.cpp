#include "interface/Package/Object.h"

#include "interface/Serialize/Walkers.h"

#include <type_traits>

namespace Package {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"overlays"} & overlays;
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Name{"path"} & path;
}

SERIALIZE_DEFINE(Object, "Package::Object")

bool operator==(const Object& a, const Object& b) {
    return a.overlays == b.overlays && a.path == b.path;
}

}  // namespace Package
