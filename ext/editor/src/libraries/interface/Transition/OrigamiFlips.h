#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// Flaps of A flip over to B.
class OrigamiFlips : public Transition::Object {
    SERIALIZE_DECLARE(OrigamiFlips)

public:
    OrigamiFlips();

    bool operator==(const OrigamiFlips& other) const;
    bool operator!=(const OrigamiFlips& other) const { return !(*this == other); }

    unsigned int num = 0u;  // number of flaps
    int direction = 0;      // kept, not rendered

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
