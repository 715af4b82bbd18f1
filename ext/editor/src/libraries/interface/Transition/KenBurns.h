#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A zooms and pans into B.
class KenBurns : public Transition::Object {
    SERIALIZE_DECLARE(KenBurns)

public:
    KenBurns();

    bool operator==(const KenBurns& other) const;
    bool operator!=(const KenBurns& other) const { return !(*this == other); }

    int direction = 0;  // direction of the zoom, 0 to 8
    int fade = 0;       // share of the crossfade
    int zoom = 0;       // zoom amount

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
