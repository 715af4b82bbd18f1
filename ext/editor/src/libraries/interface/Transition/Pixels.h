#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B appears pixel by pixel.
class Pixels : public Transition::Object {
    SERIALIZE_DECLARE(Pixels)

public:
    Pixels();

    bool operator==(const Pixels& other) const;
    bool operator!=(const Pixels& other) const { return !(*this == other); }

    int type = 0;  // 0 first variant, 1 second variant

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
