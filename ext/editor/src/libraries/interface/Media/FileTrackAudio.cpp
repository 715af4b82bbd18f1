#include "interface/Media/FileTrackAudio.h"

#include "interface/Serialize/Walkers.h"

namespace Media {

template <class Archive>
void File::Track::Audio::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Media::Audio>(this);
    archive & BaseSerializer<File::Track>(this);
}

SERIALIZE_DEFINE(File::Track::Audio, "AudioTrack")

bool File::Track::Audio::operator==(const Audio& o) const {
    return static_cast<const File::Track&>(*this) == o && static_cast<const Media::Audio&>(*this) == o;
}

}  // namespace Media
