#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/FrameConceal.h>
#include <interface/Effect/VideoEffect.h>

#include <deque>

namespace Effect {

// Hides regions of the picture.
class MaskConceal : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(MaskConceal)

public:
    MaskConceal();

    // The regions pairwise in order and the pixel size; the identifying
    // strings take no part (the mask editors compare by this).
    bool operator==(const MaskConceal& other) const;
    bool operator!=(const MaskConceal& other) const { return !(*this == other); }

    // The concealed regions, in the editor's order.
    std::deque<FrameConceal> frames;
    // Block size of the pixelate method as a fraction of the frame, 0.001 to 1.
    Bounded<double> pixelSize{"pixelSize", 0.1, 0.001, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
