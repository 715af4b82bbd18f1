#pragma once

#include "logic/State/ClipHolds.h"
#include "logic/State/Dump.h"

#include <interface/Timeline/ClipTiming.h>

#include <QtCore/QMap>
#include <QtCore/QPair>

namespace Timeline {
class Object;
}

namespace State {

class ClipMemory;

// The clips copied from one timeline: each clip's archive (without its
// timeline and media file), its timing and, for a clip that follows
// another copied clip, the master's id and the link offset, all under the
// clip ids of the clip memory, which it holds there (the media files of
// the copied clips stay in the memory so). It holds no clip object. GUI
// thread only.
class Clipboard {
public:
    using Link = QPair<long long, long long>;

    // Where a paste puts the copied clips.
    struct Placement {
        // The position, moved to the later clip's start when two main-track
        // clips overlap there.
        long long position = 0;
        // The position was moved: no clip is to be split there.
        bool moved = false;
        QMap<long long, Timeline::ClipTiming> timings;
        QMap<long long, Link> links;
        // The end of the pasted main-track block; 0 without main-track clips.
        long long mainEnd = 0;
    };

    bool isEmpty() const { return clips_.isEmpty(); }
    void clear();

    // Replaces the content by the selected clips of `timeline` and every
    // clip that follows them, directly or through others; a selected clip
    // on the linked-audio track comes only with its master. Clips that were
    // on the timeline before it was followed get their ids here. Nothing
    // changes without a selection object. Passes on the archive's
    // exceptions, keeping the old content.
    void copy(const Timeline::Object& timeline, ClipMemory& memory);

    // The ids of the copied clips.
    QList<long long> ids() const { return clips_.keys(); }
    const Dump& clip(long long id) const { return clips_.find(id).value(); }

    // The timings and links the copied clips get when pasted at `position`:
    // main-track clips end to end from the position in their old order,
    // the other clips at their old distance from the first clip, followers
    // at their link offset from their master, and clips that would start
    // past the main track's end moved back to it (or to another track).
    Placement place(const Timeline::Object& timeline, long long position) const;

private:
    QMap<long long, Timeline::ClipTiming> timings_;
    QMap<long long, Dump> clips_;
    QMap<long long, Link> links_;
    ClipHolds holds_;
};

}  // namespace State
