#pragma once

#include <interface/Package/CollectionAddOn.h>
#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <deque>
#include <string>

namespace Package {

// The description of a downloadable content package: the add-ons it brings
// to the collections. The archive does not hold `path`; the loader sets it
// after reading.
class Object : public PubSub::Object, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Object)

public:
    std::deque<CollectionAddOn> overlays;
    // The folder of the deployed package.
    std::string path;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Compares the add-ons, then the path; ids do not count.
bool operator==(const Object& a, const Object& b);
inline bool operator!=(const Object& a, const Object& b) {
    return !(a == b);
}

}  // namespace Package
