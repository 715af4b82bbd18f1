#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A turns over like a page.
class Pageturn : public Transition::Object {
    SERIALIZE_DECLARE(Pageturn)

public:
    Pageturn();

    bool operator==(const Pageturn& other) const;
    bool operator!=(const Pageturn& other) const { return !(*this == other); }

    int dir = 0;   // 0 left and up, 1 right and up
    int type = 0;  // 0 single page turn, 1 second variant

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
