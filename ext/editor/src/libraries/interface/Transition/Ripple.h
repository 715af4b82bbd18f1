#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// Waves run over A into B.
class Ripple : public Transition::Object {
    SERIALIZE_DECLARE(Ripple)

public:
    Ripple();

    bool operator==(const Ripple& other) const;
    bool operator!=(const Ripple& other) const { return !(*this == other); }

    unsigned int ampMode = 0u;    // amplitude envelope
    unsigned int amplitude = 0u;  // wave amplitude
    unsigned int period = 0u;     // wave period
    unsigned int waveCount = 0u;  // number of waves
    int center = 0;               // 0 lower right, 1 lower left, 2 upper right, 4 centre
    int mode = 0;                 // 0 ripple, 1 warp

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
