#pragma once

#include <interface/Package/Resource.h>
#include <interface/Serialize/Declare.h>

#include <deque>
#include <map>
#include <string>

namespace Package {

// What a package adds to the built-in collections: where its items lie,
// where their translations are, which collection each category goes to, and
// its resources. Held only by value inside a package, so it has no creator.
class CollectionAddOn : public Serialize::ISerializable {
    SERIALIZE_DECLARE_OPERATIONS

public:
    std::string contentPath;
    std::string translationDir;
    std::map<std::string, std::string> category2collection;
    std::deque<Resource> resources;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Compares the fields in archive order; ids do not count.
bool operator==(const CollectionAddOn& a, const CollectionAddOn& b);
inline bool operator!=(const CollectionAddOn& a, const CollectionAddOn& b) {
    return !(a == b);
}

}  // namespace Package
