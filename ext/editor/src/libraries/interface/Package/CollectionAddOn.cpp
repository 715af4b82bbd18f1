#include "interface/Package/CollectionAddOn.h"

#include "interface/Serialize/Walkers.h"

namespace Package {

using Serialize::Name;

template <class Archive>
void CollectionAddOn::InteractionWithArchive(Archive& archive) {
    archive & Name{"contentPath"} & contentPath;
    archive & Name{"translationDir"} & translationDir;
    archive & Name{"category2collection"} & category2collection;
    archive & Name{"resources"} & resources;
}

SERIALIZE_DEFINE_OPERATIONS(CollectionAddOn, "Package::CollectionAddOn")

bool operator==(const CollectionAddOn& a, const CollectionAddOn& b) {
    return a.contentPath == b.contentPath && a.translationDir == b.translationDir &&
           a.category2collection == b.category2collection && a.resources == b.resources;
}

}  // namespace Package
