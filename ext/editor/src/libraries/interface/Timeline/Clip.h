#pragma once

#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/Volume.h>
#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <deque>

namespace Types {
class String;
}
namespace StaticPreview {
class Object;
}
namespace Overlay {
class Preset;
}
namespace Media {
class File;
}
namespace Composition {
class Range;
}
namespace Transition {
class Object;
}
namespace Effect {
class Object;
}
namespace BeatDetection {
class Object;
}
namespace Stabilization {
class Object;
}

namespace Timeline {

class Object;

// One clip of a timeline: what it plays and how. The objects it points to
// belong to the clip's engine or, for the file, to the media controller;
// the clip frees only its list of effects.
class Clip : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Clip)

public:
    enum ClipType : int { NoType = 0, Video = 1, Audio = 2, Overlay = 4 };

    static constexpr long long MIN_DURATION = 10;
    static constexpr long long DEFAULT_TRANSITION_HALF_DURATION = 1000;
    static constexpr long long DEFAULT_TITLE_CLIP_DURATION = 6000;
    static constexpr long long DEFAULT_CALLOUT_CLIP_DURATION = 3000;
    static constexpr long long DEFAULT_IMAGE_CLIP_DURATION = 4000;

    // Removes every occurrence, keeping the order of the rest.
    void removeEffect(const Effect::Object* effect);

    // Field by field; pointers compare by identity.
    bool operator==(const Clip& other) const;
    bool operator!=(const Clip& other) const { return !(*this == other); }

    const Timeline::Object* timeline = nullptr;
    ClipType type = NoType;
    const Types::String* name = nullptr;
    bool enabled = true;
    const StaticPreview::Object* preview = nullptr;
    const Overlay::Preset* overlay = nullptr;
    const Media::File* file = nullptr;
    int volume = 100;
    const Envelope::Volume* volumeEnvelope = nullptr;
    bool volumeNormalize = false;
    const Envelope::Transformation* cropEnvelope = nullptr;
    const Envelope::Transformation* moveEnvelope = nullptr;
    const Transition::Object* transition = nullptr;
    const Composition::Range* previewRange = nullptr;  // not archived
    const BeatDetection::Object* rhythm = nullptr;
    const Stabilization::Object* stabilization = nullptr;
    int mediaTrack = 0;
    bool broken = false;
    bool unlimitedDuration = false;
    long long sourceDuration = 0;
    std::deque<const Effect::Object*> effects;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Timeline
