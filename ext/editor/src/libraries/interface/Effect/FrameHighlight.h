#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Serialize/Declare.h>
#include <interface/Types/Transform.h>

namespace Effect {

// One highlighted region of a highlight mask.
class FrameHighlight : public Serialize::ISerializable {
    SERIALIZE_DECLARE(FrameHighlight)

public:
    // Half the frame's size, at its top left corner.
    FrameHighlight();

    bool operator==(const FrameHighlight& other) const;
    bool operator!=(const FrameHighlight& other) const { return !(*this == other); }

    // 0 rectangle, 1 ellipse.
    Bounded<int> shape{"shape", 0, 0, 1};
    // Placement and size of the region in the frame.
    Types::Transform transform;
    // Draws an outline around the region.
    bool outline = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
