#pragma once

#include <logic/Media/Controller.h>
#include <logic/Media/StreamGroup.h>

#include <interface/Stream/Object.h>

#include <set>

namespace Media {

// What a stream provider keeps of one provided track.
template <class M, class I>
class Controller::StreamEngine {
public:
    using Media = M;
    using Object = Stream::Object<M, I>;

    // Null once the track has been detached.
    const M* source = nullptr;
    // Null once released.
    StreamGroup<I>* group = nullptr;
    std::set<const Object*> objects;
    // The objects that may want something of a walk over them: those
    // without a stream or whose preview may not be the group's at their
    // time. Any other object is left as it is by the walk.
    std::set<const Object*> unsettled;
    // Decodes that delivered nothing since the last one that did.
    int failedDecodes = 0;
    // Walks over `objects` under way; the engine outlives them.
    int walks = 0;
    // The group's count of changes when the engine last asked for previews,
    // and the preview times of the objects added since.
    unsigned long previewsAskedAt = 0;
    std::set<long long> addedSinceAsked;
};

}  // namespace Media
