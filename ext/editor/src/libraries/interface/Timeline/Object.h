#pragma once

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Serialize/Declare.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Link.h>
#include <interface/TrackTypes/TrackType.h>
#include <interface/Types/SharedMap.h>

#include <deque>
#include <map>
#include <set>

namespace Composition {
class Object;
}
namespace Selection {
template <class T>
class Set;
}

namespace Timeline {

class Clip;

// The project's timeline: its clips with their timings on typed tracks, the
// links between clips and the hidden and muted tracks. It is itself the
// project's video and audio: its bases hold the output format, 1920x1080 at
// 30000/1001 and stereo 44100 Hz by default. It owns none of the objects it
// points to.
class Object : public virtual Serialize::ISerializable,
               public virtual Media::Video,
               public virtual Media::Audio,
               public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    using TrackTiming = std::multimap<long long, const Clip*>;

    // The clips of a track by start; equal starts keep address order.
    TrackTiming trackTiming(TrackTypes::TrackType track) const;
    std::set<const Clip*> clipsAt(TrackTypes::TrackType track) const;
    // The clips of a track with start <= t < start + duration.
    std::set<const Clip*> clipsAt(TrackTypes::TrackType track, long long t) const;
    // The largest end (start + duration) of the track's clips; 0 when empty.
    long long trackDuration(const TrackTiming& timing) const;
    // Whether a split at `offset` from the clip's start keeps 10 ms outside
    // both transition halves on either side.
    bool canSplit(const Clip* clip, long long offset) const;
    // The same for a clip of the timing, given the half of the transition
    // that enters it (that of the main video clip before it, else 0).
    static bool canSplit(const ClipTiming& timing, long long enteringHalf, long long offset);
    // Whether a hidden or muted track keeps the clip out of the composition.
    bool isDisabledByTrack(const Clip* clip) const;
    // Takes every clip of the track off the timeline; links and track sets stay.
    void clearTrack(TrackTypes::TrackType track);
    // The clip, then breadth first every clip linked to one already listed,
    // each level in slave-address order. Each clip is listed once, so links
    // that form a cycle end the walk rather than repeat it.
    std::deque<const Clip*> clipHeap(const Clip* clip) const;

    // The archived state: the output format, clips, links and track sets.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    const Composition::Object* composition = nullptr;  // logged, not archived
    // Copies of a timeline share these until they write: edit and compare
    // them through const access where a copy should stay cheap.
    Types::SharedMap<const Clip*, ClipTiming> clips;
    Types::SharedMap<const Clip*, Link> links;
    std::set<TrackTypes::TrackType> hiddenTracks;
    std::set<TrackTypes::TrackType> mutedTracks;
    const Selection::Set<Clip>* selection = nullptr;  // neither archived nor logged

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// False for a null, broken or disabled clip, or one that its track keeps out.
bool isEnabledInComposition(const Clip* clip, const Object* timeline);

}  // namespace Timeline
