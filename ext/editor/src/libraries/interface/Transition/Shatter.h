#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A shatters into flying pieces.
class Shatter : public Transition::Object {
    SERIALIZE_DECLARE(Shatter)

public:
    Shatter();

    bool operator==(const Shatter& other) const;
    bool operator!=(const Shatter& other) const { return !(*this == other); }

    unsigned int size = 0u;  // pieces across: 2 large, 4 medium, 8 small
    int dir = 0;             // 0 from the centre, 1 up, 2 down

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
