#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A falls apart into grains.
class Disintegrate : public Transition::Object {
    SERIALIZE_DECLARE(Disintegrate)

public:
    Disintegrate();

    bool operator==(const Disintegrate& other) const;
    bool operator!=(const Disintegrate& other) const { return !(*this == other); }

    unsigned int size = 0u;  // grain size

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
