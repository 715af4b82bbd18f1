#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B opens from the middle like barn doors.
class BarnDoor : public Transition::Object {
    SERIALIZE_DECLARE(BarnDoor)

public:
    BarnDoor();

    bool operator==(const BarnDoor& other) const;
    bool operator!=(const BarnDoor& other) const { return !(*this == other); }

    int direction = 0;  // 0 horizontal, 3 vertical, 5 corners

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
