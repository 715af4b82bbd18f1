#pragma once

#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/Volume.h>
#include <interface/Media/Object.h>
#include <interface/Serialize/DeclareTemplate.h>

#include <deque>

namespace Effect {
class Object;
}

namespace Media {

// The clip source of a composition range: which part of the stream of T
// (Media::Video or Media::Audio) the range plays and how. Instances are
// archived as "MediaSourceVideo" and "MediaSourceAudio" and are never
// created by name.
//
// A source owns none of the objects it points to; copies share them. The
// envelopes are set at run time from the clip's own and are neither
// archived nor dumped.
template <class T>
class Source : public Media::Object, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE_TEMPLATE_OPERATIONS

public:
    // The archived fields; the source and the effects compare by address.
    bool operator==(const Source& other) const;
    bool operator!=(const Source& other) const { return !(*this == other); }

    // The track description whose decoded stream is used.
    const T* source = nullptr;
    // Milliseconds of the source stream.
    long long from = 0;
    long long to = 0;
    // The range shows its first frame for its whole length.
    bool repeatFirstFrame = false;
    // Milliseconds; the time base of the envelopes.
    long long sourceDuration = 0;
    // Percent.
    int volume = 100;
    const Envelope::Volume* volumeEnvelope = nullptr;
    bool volumeNormalize = false;
    const Envelope::Transformation* cropEnvelope = nullptr;
    const Envelope::Transformation* moveEnvelope = nullptr;
    // Milliseconds; 0 for none.
    long long fadeIn = 0;
    long long fadeOut = 0;
    bool reversed = false;
    // In the clip's order.
    std::deque<const Effect::Object*> effects;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Media
