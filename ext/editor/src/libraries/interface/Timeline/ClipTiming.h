#pragma once

#include <interface/Serialize/Declare.h>
#include <interface/TrackTypes/TrackType.h>

namespace Timeline {

// Where a clip stands on the timeline; times in milliseconds. A stretch of
// d ms of the timeline plays d * Clip::sourceDuration / sourceDuration ms
// of the source.
class ClipTiming : public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(ClipTiming)

public:
    bool operator==(const ClipTiming& other) const;
    bool operator!=(const ClipTiming& other) const { return !(*this == other); }

    TrackTypes::TrackType track = TrackTypes::None;
    int trackLevel = 0;
    long long timestamp = 0;
    long long sourceDuration = 0;
    long long sourcePosition = 0;
    long long duration = 0;
    long long transitionHalf = 0;
    long long fadeInDuraion = 0;
    long long fadeOutDuraion = 0;
    bool reversed = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Timeline
