#pragma once

#include <interface/Serialize/Declare.h>
#include <interface/Types/SharedMap.h>

#include <relaybus/Object.h>

#include <set>
#include <typeinfo>

namespace Connection {

// The links of one link type: for each source the set of its targets, all
// by address and never dereferenced. Links are run-time state: archives
// keep only the element; dumps list the links.
class RawObject : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(RawObject)

public:
    // The types of sources and targets; null until the first edit.
    const std::type_info* sourceType = nullptr;
    const std::type_info* targetType = nullptr;
    using Targets = std::set<const void*>;
    using Links = Types::SharedMap<const void*, Targets>;

    // A source with an empty set is present without targets. Copies share
    // the entries they have not written, so a link object costs little to
    // copy and to compare with its copies.
    Links src2tgt;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Compares the two types (null only equal to null) and the links; ids do
// not count.
bool operator==(const RawObject& a, const RawObject& b);
inline bool operator!=(const RawObject& a, const RawObject& b) {
    return !(a == b);
}

}  // namespace Connection
