#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B pushes A out of the frame.
class Push : public Transition::Object {
    SERIALIZE_DECLARE(Push)

public:
    Push();

    bool operator==(const Push& other) const;
    bool operator!=(const Push& other) const { return !(*this == other); }

    int mode = 0;  // 0 left, 1 right, 2 down, 3 up

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
