#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B sweeps in like a clock hand.
class Radial : public Transition::Object {
    SERIALIZE_DECLARE(Radial)

public:
    Radial();

    bool operator==(const Radial& other) const;
    bool operator!=(const Radial& other) const { return !(*this == other); }

    int direction = 0;  // 0 clockwise, 1 counterclockwise

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
