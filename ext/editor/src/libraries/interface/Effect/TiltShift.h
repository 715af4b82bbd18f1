#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Sharp band between two lines a x + b y + c = 0, blurred outside.
class TiltShift : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(TiltShift)

public:
    TiltShift();

    // Upper line, -10 to 10 each.
    Bounded<double> a1{"a1", 0.0, -10.0, 10.0};
    Bounded<double> b1{"b1", 1.0, -10.0, 10.0};
    Bounded<double> c1{"c1", 0.1, -10.0, 10.0};

    // Lower line, -10 to 10 each.
    Bounded<double> a2{"a2", 0.0, -10.0, 10.0};
    Bounded<double> b2{"b2", 1.0, -10.0, 10.0};
    Bounded<double> c2{"c2", 0.9, -10.0, 10.0};

    // Blur, 0 to 1.
    Bounded<double> smns{"smns", 0.2, 0.0, 1.0};

    // Brightness, 0 to 1.
    Bounded<double> brns{"brns", 0.01, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
