#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A folds into pleats.
class OrigamiPleats : public Transition::Object {
    SERIALIZE_DECLARE(OrigamiPleats)

public:
    OrigamiPleats();

    bool operator==(const OrigamiPleats& other) const;
    bool operator!=(const OrigamiPleats& other) const { return !(*this == other); }

    int direction = 0;      // 1 pleats to the right
    unsigned int num = 0u;  // number of pleats

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
