#pragma once

#include <interface/Composition/Child.h>
#include <interface/Serialize/Declare.h>

namespace Composition {

// A position in a composition; the designated marker is its playhead. The
// parent is not archived.
class Marker : public Child, public Serialize::ISerializable {
    SERIALIZE_DECLARE(Marker)

public:
    // Position and user flag; the parent does not count.
    bool operator==(const Marker& other) const;
    bool operator!=(const Marker& other) const { return !(*this == other); }

    // Milliseconds.
    long long position = 0;
    // Set by a user's seek rather than by playback.
    bool user = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Composition
