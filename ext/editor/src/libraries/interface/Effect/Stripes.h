#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Horizontal stripes.
class Stripes : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Stripes)

public:
    Stripes();

    // Number of stripes, 1 to 1024.
    Bounded<int> count{"count", 32, 1, 1024};

    // Depth, 0 to 1.
    Bounded<double> deep{"deep", 0.999, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
