#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Serialize/Declare.h>
#include <interface/Types/Transform.h>

namespace Effect {

// One concealed region of a conceal mask.
class FrameConceal : public Serialize::ISerializable {
    SERIALIZE_DECLARE(FrameConceal)

public:
    // Half the frame's size, at its top left corner.
    FrameConceal();

    // Equal method, shape, transform and outline; opacity and smoothness
    // equal up to rounding.
    bool operator==(const FrameConceal& other) const;
    bool operator!=(const FrameConceal& other) const { return !(*this == other); }

    // 0 matte, 1 blur, 2 pixelate.
    Bounded<int> method{"method", 2, 0, 2};
    // 0 rectangle, 1 ellipse.
    Bounded<int> shape{"shape", 0, 0, 1};
    // Placement and size of the region in the frame.
    Types::Transform transform;
    // 0 to 1.
    Bounded<double> opacity{"opacity", 1.0, 0.0, 1.0};
    // Softness of the border, 0 to 1.
    Bounded<double> smoothness{"smoothness", 0.0, 0.0, 1.0};
    // Draws an outline around the region.
    bool outline = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
