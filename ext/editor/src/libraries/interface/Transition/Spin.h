#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A spins away into B.
class Spin : public Transition::Object {
    SERIALIZE_DECLARE(Spin)

public:
    Spin();

    bool operator==(const Spin& other) const;
    bool operator!=(const Spin& other) const { return !(*this == other); }

    int mode = 0;  // 0 in, 1 out

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
