#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B opens through blinds.
class Blinds : public Transition::Object {
    SERIALIZE_DECLARE(Blinds)

public:
    Blinds();

    bool operator==(const Blinds& other) const;
    bool operator!=(const Blinds& other) const { return !(*this == other); }

    int mode = 0;  // 0 down

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
