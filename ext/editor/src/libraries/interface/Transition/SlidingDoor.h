#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A slides apart in two halves.
class SlidingDoor : public Transition::Object {
    SERIALIZE_DECLARE(SlidingDoor)

public:
    SlidingDoor();

    bool operator==(const SlidingDoor& other) const;
    bool operator!=(const SlidingDoor& other) const { return !(*this == other); }

    int direction = 0;  // 0 vertical, 1 horizontal

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
