#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B turns in like a pinwheel.
class Pinwheel : public Transition::Object {
    SERIALIZE_DECLARE(Pinwheel)

public:
    Pinwheel();

    bool operator==(const Pinwheel& other) const;
    bool operator!=(const Pinwheel& other) const { return !(*this == other); }

    int num = 0;     // number of blades
    int freq = 0;    // wave frequency
    int ampl = 0;    // wave amplitude
    int smooth = 0;  // softness

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
