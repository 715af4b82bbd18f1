#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A lens bulge carries A into B.
class Lens : public Transition::Object {
    SERIALIZE_DECLARE(Lens)

public:
    Lens();

    bool operator==(const Lens& other) const;
    bool operator!=(const Lens& other) const { return !(*this == other); }

    int mode = 0;  // 0 right and down, 1 right and up, 2 from the centre

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
