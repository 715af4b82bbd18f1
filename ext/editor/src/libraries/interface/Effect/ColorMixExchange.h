#pragma once

#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Exchanges colours.
class ColorMixExchange : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(ColorMixExchange)

public:
    ColorMixExchange();

    // Colour, ARGB.
    unsigned int color = 0u;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
