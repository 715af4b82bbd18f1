#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Edge drawing.
class FindEdges : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(FindEdges)

public:
    FindEdges();

    // 0 edges, 1 sketch.
    Bounded<int> type{"type", 0, 0, 1};

    // Blend with the picture, 0 to 1.
    Bounded<double> blend{"blend", 1.0, 0.0, 1.0};

    // Sensibility, 0 to 10.
    Bounded<double> sensibility{"sensibility", 1.0, 0.0, 10.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
