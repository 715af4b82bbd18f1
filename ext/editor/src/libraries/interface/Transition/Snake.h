#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B appears along a winding band.
class Snake : public Transition::Object {
    SERIALIZE_DECLARE(Snake)

public:
    Snake();

    bool operator==(const Snake& other) const;
    bool operator!=(const Snake& other) const { return !(*this == other); }

    unsigned int thickness = 0u;   // band thickness
    unsigned int smoothness = 0u;  // softness of the band edge

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
