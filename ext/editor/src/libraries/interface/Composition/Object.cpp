#include "interface/Composition/Object.h"

#include "interface/Composition/Marker.h"
#include "interface/Composition/Range.h"
#include "interface/Media/Audio.h"
#include "interface/Media/Video.h"
#include "interface/Serialize/Walkers.h"

#include <tuple>

namespace Composition {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"marker"} & marker & Name{"markers"} & markers;
    archive & Name{"range"} & range & Name{"ranges"} & ranges;
    archive & Name{"video"} & video & Name{"videos"} & videos;
    archive & Name{"audio"} & audio & Name{"audios"} & audios;
}

SERIALIZE_DEFINE(Object, "Composition::Object")

Object& Object::operator=(Object&& other) {
    if (this == &other)
        return *this;
    markers = std::move(other.markers);
    other.markers.clear();
    ranges = std::move(other.ranges);
    other.ranges.clear();
    videos = std::move(other.videos);
    other.videos.clear();
    audios = std::move(other.audios);
    other.audios.clear();
    marker = other.marker;
    range = other.range;
    video = other.video;
    audio = other.audio;
    return *this;
}

bool Object::operator==(const Object& o) const {
    return std::tie(markers, ranges, videos, audios, marker, range, video, audio) ==
           std::tie(o.markers, o.ranges, o.videos, o.audios, o.marker, o.range, o.video, o.audio);
}

}  // namespace Composition
