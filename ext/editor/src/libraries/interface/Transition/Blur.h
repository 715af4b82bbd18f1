#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A crossfade through a blur.
class Blur : public Transition::Object {
    SERIALIZE_DECLARE(Blur)

public:
    Blur();

    bool operator==(const Blur& other) const;
    bool operator!=(const Blur& other) const { return !(*this == other); }

    int blurType = 0;  // 0 blur in, 1 blur out, 2 in and out

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
