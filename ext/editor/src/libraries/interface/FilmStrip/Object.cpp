#include "interface/FilmStrip/Object.h"

#include "interface/Media/Source.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Types/Image.h"

#include <tuple>

namespace FilmStrip {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"source"} & source & Name{"width"} & width & Name{"height"} & height;
    archive & Name{"frames"} & frames;
}

SERIALIZE_DEFINE(Object, "FilmStrip::Object")

bool Object::operator==(const Object& o) const {
    return std::tie(source, width, height, frames) == std::tie(o.source, o.width, o.height, o.frames);
}

}  // namespace FilmStrip
