#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A breaks into falling pieces.
class Pieces : public Transition::Object {
    SERIALIZE_DECLARE(Pieces)

public:
    Pieces();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
