#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// A fades out to black, then B fades in.
class FadeInFadeOut : public Transition::Object {
    SERIALIZE_DECLARE(FadeInFadeOut)

public:
    FadeInFadeOut();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
