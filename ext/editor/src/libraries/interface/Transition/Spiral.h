#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A swirls into B.
class Spiral : public Transition::Object {
    SERIALIZE_DECLARE(Spiral)

public:
    Spiral();

    bool operator==(const Spiral& other) const;
    bool operator!=(const Spiral& other) const { return !(*this == other); }

    int mode = 0;  // 0 right and down, 1 left and up, 2 from the centre

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
