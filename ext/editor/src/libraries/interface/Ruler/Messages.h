#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/Ruler/Object.h>

#include <set>

namespace Timeline {
class Clip;
}

namespace Ruler {

// Tells the ruler controller which clips to leave out of the beat marks,
// replacing the clips it left out before; an empty set leaves out none.
// The ruler changes later, not while the request is delivered.
class ExcludeClipsBeats : public Message::Types::Request<Object> {
public:
    ExcludeClipsBeats(const Object* ruler, const std::set<const Timeline::Clip*>& clips)
        : Request(ruler), clips(clips) {}

    std::set<const Timeline::Clip*> clips;
};

}  // namespace Ruler
