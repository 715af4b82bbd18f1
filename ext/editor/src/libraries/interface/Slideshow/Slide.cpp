#include "interface/Slideshow/Slide.h"

#include "interface/Media/File.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Types/SameContent.h"

#include <tuple>

namespace Slideshow {

using Serialize::Name;

template <class Archive>
void Slide::InteractionWithArchive(Archive& archive) {
    archive & Name{"name"} & name & Name{"file"} & file & Name{"preview"} & preview;
    archive & Name{"angle"} & angle & Name{"duration"} & duration & Name{"isBroken"} & isBroken;
}

SERIALIZE_DEFINE(Slide, "Slideshow::Slide")

bool Slide::operator==(const Slide& o) const {
    return Types::sameContent(name, o.name) && Types::sameContent(preview, o.preview) &&
           std::tie(file, angle, duration, isBroken) == std::tie(o.file, o.angle, o.duration, o.isBroken);
}

}  // namespace Slideshow
