#include "interface/Media/FileTrackVideo.h"

#include "interface/Serialize/Walkers.h"

namespace Media {

using Serialize::Name;

template <class Archive>
void File::Track::Video::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Media::Video>(this);
    archive & BaseSerializer<File::Track>(this);
    archive & Name{"isImage"} & isImage;
}

SERIALIZE_DEFINE(File::Track::Video, "VideoTrack")

bool File::Track::Video::operator==(const Video& o) const {
    return static_cast<const File::Track&>(*this) == o && static_cast<const Media::Video&>(*this) == o &&
           isImage == o.isImage;
}

}  // namespace Media
