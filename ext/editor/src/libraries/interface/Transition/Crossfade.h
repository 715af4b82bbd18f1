#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A dissolves into B.
class Crossfade : public Transition::Object {
    SERIALIZE_DECLARE(Crossfade)

public:
    Crossfade();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
