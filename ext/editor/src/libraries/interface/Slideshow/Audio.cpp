#include "interface/Slideshow/Audio.h"

#include "interface/Media/File.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Types/SameContent.h"

#include <tuple>

namespace Slideshow {

using Serialize::Name;

template <class Archive>
void Audio::InteractionWithArchive(Archive& archive) {
    archive & Name{"name"} & name & Name{"file"} & file & Name{"startPosition"} & startPosition;
    archive & Name{"endPosition"} & endPosition & Name{"isBroken"} & isBroken;
}

SERIALIZE_DEFINE(Audio, "Slideshow::Audio")

bool Audio::operator==(const Audio& o) const {
    return Types::sameContent(name, o.name) &&
           std::tie(file, startPosition, endPosition, isBroken) ==
               std::tie(o.file, o.startPosition, o.endPosition, o.isBroken);
}

}  // namespace Slideshow
