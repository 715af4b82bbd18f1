#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A smears into B.
class Smear : public Transition::Object {
    SERIALIZE_DECLARE(Smear)

public:
    Smear();

    bool operator==(const Smear& other) const;
    bool operator!=(const Smear& other) const { return !(*this == other); }

    int direction = 0;  // 0 down, 1 left, 2 left and down, 3 right, 5 up, 6 right and down

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
