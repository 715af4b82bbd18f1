#pragma once

#include <interface/Serialize/ObjectId.h>

#include <cstdint>

namespace Serialize {

// The records that a walk hands to a formatter or parser around values.

// The key of the value that follows; the text has static lifetime.
struct Name {
    const char* name;
};

struct BodyStart {
    const char* typeName;
    const ObjectId* id;
};

struct BodyEnd {
    const BodyStart* start;
};

// A reference to an object; the null id is a null reference. A parser
// fills the id when reading.
struct ObjectRef {
    ObjectId id;
};

// A parser fills the count when reading.
struct ArrayStart {
    std::int32_t count;
};

struct ArrayEnd {
    const ArrayStart* start;
};

// Items are counted from 1.
struct ItemStart {
    std::uint32_t index;
};

struct ItemEnd {
    const ItemStart* start;
};

}  // namespace Serialize
