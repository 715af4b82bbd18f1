#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/FrameHighlight.h>
#include <interface/Effect/VideoEffect.h>

#include <deque>

namespace Effect {

// Dims or blurs the picture outside regions.
class MaskHighlight : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(MaskHighlight)

public:
    MaskHighlight();

    // The regions pairwise in order, the method, the opacity and the
    // smoothness; the identifying strings take no part.
    bool operator==(const MaskHighlight& other) const;
    bool operator!=(const MaskHighlight& other) const { return !(*this == other); }

    // The highlighted regions, in the editor's order.
    std::deque<FrameHighlight> frames;
    // Outside the regions: 0 matte, 1 blur.
    Bounded<int> method{"method", 0, 0, 1};
    // Strength, 0 to 1.
    Bounded<double> opacity{"opacity", 0.5, 0.0, 1.0};
    // Softness of the region borders, 0 to 1.
    Bounded<double> smoothness{"smoothness", 0.0, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
