#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B is laid over A piece by piece.
class Puzzle : public Transition::Object {
    SERIALIZE_DECLARE(Puzzle)

public:
    Puzzle();

    bool operator==(const Puzzle& other) const;
    bool operator!=(const Puzzle& other) const { return !(*this == other); }

    int mode = 0;  // 0 left, 1 right, 2 middle, 3 circle

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
