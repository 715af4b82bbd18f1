#include "interface/Media/File.h"

#include "interface/Serialize/Walkers.h"

#include <tuple>

namespace Media {

using Serialize::Name;

template <class Archive>
void File::Track::InteractionWithArchive(Archive& archive) {
    archive & Name{"file"} & file & Name{"index"} & index;
    archive & Name{"codecId"} & codecId & Name{"bitrate"} & bitrate;
}

SERIALIZE_DEFINE(File::Track, "Track")

bool File::Track::operator==(const Track& o) const {
    return std::tie(file, index, codecId, bitrate) == std::tie(o.file, o.index, o.codecId, o.bitrate);
}

}  // namespace Media
