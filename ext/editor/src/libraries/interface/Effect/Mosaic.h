#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Square blocks.
class Mosaic : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Mosaic)

public:
    Mosaic();

    // 0 average, 1 interpolated.
    Bounded<int> type{"type", 0, 0, 1};

    // Blocks down the frame, 1 to 1000.
    Bounded<int> amountVer{"amountVer", 10, 1, 1000};

    // Blocks across the frame, 1 to 1000.
    Bounded<int> amountHor{"amountHor", 10, 1, 1000};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
