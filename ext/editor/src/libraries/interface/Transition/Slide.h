#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B slides in over A.
class Slide : public Transition::Object {
    SERIALIZE_DECLARE(Slide)

public:
    Slide();

    bool operator==(const Slide& other) const;
    bool operator!=(const Slide& other) const { return !(*this == other); }

    int direction = 0;  // 0 right, 3 down, 4 right and down

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
