#include "interface/Film/Object.h"

#include "interface/FilmStrip/Object.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Clip.h"
#include "interface/Timeline/Object.h"

#include <tuple>

namespace Film {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"timelineBindings"} & timelineBindings & Name{"clipBindings"} & clipBindings;
    archive & Name{"clip2strip"} & clip2strip & Name{"expectedDuration"} & expectedDuration;
    archive & Name{"audioBalance"} & audioBalance & Name{"fitDurationToAudio"} & fitDurationToAudio;
}

SERIALIZE_DEFINE(Object, "Film::Object")

bool Object::operator==(const Object& o) const {
    return std::tie(timelineBindings, clipBindings, clip2strip, expectedDuration, fitDurationToAudio, audioBalance) ==
           std::tie(o.timelineBindings, o.clipBindings, o.clip2strip, o.expectedDuration, o.fitDurationToAudio,
                    o.audioBalance);
}

}  // namespace Film
