#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Adds noise.
class AddNoize : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AddNoize)

public:
    AddNoize();

    // 0 black and white, 1 colourful.
    Bounded<int> type{"type", 0, 0, 1};

    // Amount, 0 to 1.
    Bounded<double> level{"level", 0.0, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
