#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B wipes over A.
class Wipe : public Transition::Object {
    SERIALIZE_DECLARE(Wipe)

public:
    Wipe();

    bool operator==(const Wipe& other) const;
    bool operator!=(const Wipe& other) const { return !(*this == other); }

    int direction = 0;    // 1 down, 3 right, 7 right and down, 8 from a corner
    int smoothWidth = 0;  // width of the soft edge

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
