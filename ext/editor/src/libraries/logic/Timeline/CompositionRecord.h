#pragma once

#include <logic/Timeline/ClipIndex.h>

#include <interface/Timeline/Object.h>

#include <map>
#include <set>
#include <vector>

namespace Composition {
class Range;
}
namespace Transition {
class Object;
}

namespace Timeline {

// What the last build of a timeline's composition left, clip by clip, so
// that an edit of timings and links rebuilds only the clips it touched and
// their neighbours. Until a whole build has been noted, and after anything
// else than timings and links may have changed (invalidate, hidden or
// muted tracks), every rebuild is whole.
class CompositionRecord {
public:
    // The part of the composition that one clip makes.
    struct Piece {
        // The clip's end with its transition half.
        long long end = 0;
        // The ranges it puts in the composition, and of those the pooled
        // media ranges it asked for.
        std::vector<const Composition::Range*> ranges;
        std::vector<const Composition::Range*> generated;
        // The transition or crossfade whose range it holds; null when none.
        const Transition::Object* transition = nullptr;
    };

    // Whether the next rebuild may be limited to scope(). After a catch-up
    // with a timeline without clips, or for a timeline left without any
    // (a closed project), every clip is in the scope, and a whole rebuild
    // makes the same composition without working the scope out.
    bool allowsScope(const Object& timeline) const;
    // The clips whose part of the composition may differ since the last
    // build: those touched or whose timing or link changed, their masters
    // and slaves,
    // and the main video neighbours of each (with their slaves), both
    // before and after the change. Removed clips are in it. Catches up
    // with the timeline, starting from a copy of `index` (see reset).
    std::set<const Clip*> scope(const Object& timeline, const ClipIndex& index);
    // Forgets every piece and catches up with the timeline, for a whole
    // build. The record's index starts as a copy of `index`, which shares
    // its entries: one in step with the timeline saves the sync.
    void reset(const Object& timeline, const ClipIndex& index);
    // The clip's part may differ although its timing and links did not:
    // the next scope takes it in.
    void touch(const Clip* clip) { touched_.insert(clip); }
    // The next rebuild is whole.
    void invalidate() { valid_ = false; }
    // After a whole build.
    void validate() { valid_ = true; }

    // The main video clips before and after the clip, null at the ends, as
    // the timeline stood at the last catch-up.
    std::pair<const Clip*, const Clip*> mainNeighbours(const Clip* clip, long long start) const;
    // The master's linked audio: its first slave on the linked audio track.
    const Clip* linkedAudioOf(const Clip* master, const Object& timeline) const;
    // The largest clip end; 0 without clips.
    long long total() const;

    std::map<const Clip*, Piece> pieces;
    std::multiset<long long> ends;
    // The ranges of every piece.
    std::set<const Composition::Range*> used;

private:
    using Clips = decltype(Object::clips);
    using Links = decltype(Object::links);

    void widen(const std::set<const Clip*>& changed, const Clips& clips, const Links& links,
               std::set<const Clip*>& scope) const;
    void catchUp(const Object& timeline, const ClipIndex& index);

    bool valid_ = false;
    std::set<const Clip*> touched_;
    ClipIndex index_;
    Clips clips_;
    Links links_;
    std::set<TrackTypes::TrackType> hiddenTracks_;
    std::set<TrackTypes::TrackType> mutedTracks_;
};

}  // namespace Timeline
