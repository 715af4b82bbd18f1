#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A smooth ripple from A to B.
class RippleSmooth : public Transition::Object {
    SERIALIZE_DECLARE(RippleSmooth)

public:
    RippleSmooth();

    bool operator==(const RippleSmooth& other) const;
    bool operator!=(const RippleSmooth& other) const { return !(*this == other); }

    int freq = 0;  // wave frequency
    int ampl = 0;  // wave amplitude

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
