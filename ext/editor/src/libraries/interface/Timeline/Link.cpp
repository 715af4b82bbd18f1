#include "interface/Timeline/Link.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Clip.h"

namespace Timeline {

using Serialize::Name;

template <class Archive>
void Link::InteractionWithArchive(Archive& archive) {
    archive & Name{"master"} & master & Name{"offset"} & offset;
}

SERIALIZE_DEFINE(Link, "Timeline::Link")

}  // namespace Timeline
