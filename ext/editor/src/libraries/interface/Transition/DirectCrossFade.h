#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A soft wipe from A to B.
class DirectCrossFade : public Transition::Object {
    SERIALIZE_DECLARE(DirectCrossFade)

public:
    DirectCrossFade();

    bool operator==(const DirectCrossFade& other) const;
    bool operator!=(const DirectCrossFade& other) const { return !(*this == other); }

    int direction = 0;   // 0 up, 1 down, 2 left, 3 right, 4 left and up, 6 right and up
    int smoothPart = 4;  // width of the soft edge

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
