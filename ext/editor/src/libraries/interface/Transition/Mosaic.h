#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A turns into a mosaic, then into B.
class Mosaic : public Transition::Object {
    SERIALIZE_DECLARE(Mosaic)

public:
    Mosaic();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
