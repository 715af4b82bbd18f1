#pragma once

#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Automatic colour correction: four switches.
class AutoEnhance : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AutoEnhance)

public:
    AutoEnhance();

    // Overall automatic enhancement.
    bool magicEnhance = false;

    // Automatic contrast.
    bool autoContrast = false;

    // Automatic saturation.
    bool autoSaturation = false;

    // Automatic white balance.
    bool autoWhiteBalance = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
