#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A cross zoom from A to B.
class Zoom : public Transition::Object {
    SERIALIZE_DECLARE(Zoom)

public:
    Zoom();

    bool operator==(const Zoom& other) const;
    bool operator!=(const Zoom& other) const { return !(*this == other); }

    int mode = 0;  // 0 in, 1 out, 2 in and out

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
