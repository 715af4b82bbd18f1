#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A and B on two faces of a turning cube.
class Cube : public Transition::Object {
    SERIALIZE_DECLARE(Cube)

public:
    Cube();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
