#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A flashes to white, then B appears.
class Flash : public Transition::Object {
    SERIALIZE_DECLARE(Flash)

public:
    Flash();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
