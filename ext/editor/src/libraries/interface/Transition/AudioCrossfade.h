#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// The crossfade that the timeline lays over an audio clip without a
// transition of its own. Never read by name: the factory does not know it.
class AudioCrossfade : public Transition::Object {
    SERIALIZE_DECLARE_OPERATIONS

public:
    AudioCrossfade();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
