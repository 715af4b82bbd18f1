#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A rolls up, or B unrolls.
class Roll : public Transition::Object {
    SERIALIZE_DECLARE(Roll)

public:
    Roll();

    bool operator==(const Roll& other) const;
    bool operator!=(const Roll& other) const { return !(*this == other); }

    int size = 0;  // roll thickness
    int dir = 0;   // 0 left, 3 down
    int type = 0;  // 0 roll, 1 unroll

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
