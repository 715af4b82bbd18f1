#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A twists into B.
class Twist : public Transition::Object {
    SERIALIZE_DECLARE(Twist)

public:
    Twist();

    bool operator==(const Twist& other) const;
    bool operator!=(const Twist& other) const { return !(*this == other); }

    int type = 0;  // 0 down, 1 left, 2 left and down, 3 left and up, 4 right, 5 right and down, 6 right and up, 7 up

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
