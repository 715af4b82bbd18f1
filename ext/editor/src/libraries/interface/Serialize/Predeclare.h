#pragma once

#include <interface/Serialize/Declare.h>

#include <deque>
#include <string>
#include <vector>

namespace Serialize {

// One entry of an archive's header: an object of the graph, the object
// that holds it by value (null id when none) and the objects it holds by
// value, in the order the walk met them.
class Predeclare : public ISerializable {
    SERIALIZE_DECLARE(Predeclare)

public:
    std::string typeName;
    ObjectId oid;
    ObjectId poid;
    std::vector<ObjectId> refs;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// The header of an archive: every object of the graph, in the order a
// depth-first walk from the root first meets them.
class Predeclarator : public ISerializable {
    SERIALIZE_DECLARE(Predeclarator)

public:
    std::deque<Predeclare> predeclarations;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Serialize
