#pragma once

#include <interface/Serialize/Declare.h>

#include <string>

namespace Package {

// One resource of a collection add-on: its kind, its id and its file.
// Held only by value inside an add-on, so it has no creator.
class Resource : public Serialize::ISerializable {
    SERIALIZE_DECLARE_OPERATIONS

public:
    std::string type;
    std::string id;
    std::string file;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Compares the fields; ids do not count.
bool operator==(const Resource& a, const Resource& b);
inline bool operator!=(const Resource& a, const Resource& b) {
    return !(a == b);
}

}  // namespace Package
