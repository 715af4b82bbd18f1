#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B is painted over A with a brush.
class Waterbrush : public Transition::Object {
    SERIALIZE_DECLARE(Waterbrush)

public:
    Waterbrush();

    bool operator==(const Waterbrush& other) const;
    bool operator!=(const Waterbrush& other) const { return !(*this == other); }

    int angle = 0;   // stroke angle in degrees
    int size = 10;   // brush size
    int rough = 70;  // roughness of the stroke edge
    int type = 0;    // 0 smooth, 1 rough

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
