#pragma once

#include <interface/Envelope/Transformation.h>
#include <interface/Serialize/Declare.h>

namespace Overlay {
class Preset;
}

namespace Media {

// A title as a composition shows it: its preset, its keyframed position and
// opacity, and where it lies on the envelope's time base. Archives keep only
// the element (the timeline fills overlay sources afresh); dumps list the
// fields. Nothing pointed to is owned.
class OverlaySource : public Serialize::ISerializable {
    SERIALIZE_DECLARE(OverlaySource)

public:
    // The preset and the envelope compare by address.
    bool operator==(const OverlaySource& other) const;
    bool operator!=(const OverlaySource& other) const { return !(*this == other); }

    const Overlay::Preset* overlay = nullptr;
    const Envelope::Transformation* moveEnvelope = nullptr;
    // Milliseconds of the envelope's time base.
    long long sourcePosition = 0;
    long long sourceDuration = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Media
