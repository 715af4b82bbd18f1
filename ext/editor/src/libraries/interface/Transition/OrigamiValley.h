#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A folds in the middle like a valley.
class OrigamiValley : public Transition::Object {
    SERIALIZE_DECLARE(OrigamiValley)

public:
    OrigamiValley();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
