#pragma once

#include <interface/Composition/Child.h>
#include <interface/Serialize/Declare.h>

namespace Composition {

// A stretch of composition time on one level. What it plays is linked to
// it, not held by it.
class Range : public Child, public Serialize::ISerializable {
    SERIALIZE_DECLARE(Range)

public:
    // The parent compares by address.
    bool operator==(const Range& other) const;
    bool operator!=(const Range& other) const { return !(*this == other); }

    // Milliseconds of composition time.
    long long from = 0;
    long long to = 0;
    int level = 0;
    int zValue = 0;
    bool enabled = true;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Composition
