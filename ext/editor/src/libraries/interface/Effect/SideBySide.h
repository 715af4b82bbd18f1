#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// The clip takes one half of the frame.
class SideBySide : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(SideBySide)

public:
    SideBySide();

    // 0 left, 1 top, 2 right, 3 bottom half.
    Bounded<int> mode{"mode", 2, 0, 3};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
