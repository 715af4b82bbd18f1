#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

namespace Types {
class String;
}

namespace Stabilization {

// The stabilizer parameters of a clip and, once the stabilized copy is in
// use, where it came from. The two paths belong to others.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    enum OptimalZooming : int { Disabled = 0, Static = 1, Adaptive = 2 };

    // Paths compare by text; a null path equals only a null path.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    int shakiness = 5;
    int accuracy = 15;
    int stepsize = 6;
    int smoothing = 15;
    OptimalZooming optzoom = Static;
    int originalVideoStreamIndex = -1;  // -1: not set
    int originalAudioStreamIndex = -1;  // -1: none
    const Types::String* pathOriginal = nullptr;
    const Types::String* pathStabilized = nullptr;
    long long sourcePositionOriginal = 0;  // ms
    long long sourceDurationOriginal = 0;  // ms

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Stabilization
