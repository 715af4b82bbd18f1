#include "interface/Connection/RawObject.h"

#include "interface/Serialize/Walkers.h"

#include <type_traits>

namespace Connection {

using Serialize::Name;

template <class Archive>
void RawObject::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Name{"src2tgt"} & src2tgt;
}

SERIALIZE_DEFINE(RawObject, "Connection")

namespace {

bool sameType(const std::type_info* a, const std::type_info* b) {
    if (!a || !b)
        return a == b;
    return *a == *b;
}

}  // namespace

bool operator==(const RawObject& a, const RawObject& b) {
    return sameType(a.sourceType, b.sourceType) && sameType(a.targetType, b.targetType) && a.src2tgt == b.src2tgt;
}

}  // namespace Connection
