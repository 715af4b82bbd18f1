#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B opens in a cross.
class Cross : public Transition::Object {
    SERIALIZE_DECLARE(Cross)

public:
    Cross();

    bool operator==(const Cross& other) const;
    bool operator!=(const Cross& other) const { return !(*this == other); }

    bool cross2 = false;  // second variant

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
