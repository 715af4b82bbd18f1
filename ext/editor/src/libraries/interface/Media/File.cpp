#include "interface/Media/File.h"

#include "interface/Composition/Object.h"
#include "interface/Media/FileTrackAudio.h"
#include "interface/Media/FileTrackVideo.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Types/SameContent.h"

#include <tuple>

namespace Media {

using Serialize::Name;

template <class Archive>
void File::InteractionWithArchive(Archive& archive) {
    archive & Name{"path"} & path & Name{"size"} & size & Name{"format"} & format;
    archive & Name{"length"} & length;
    archive & Name{"isOpening"} & isOpening & Name{"isOpened"} & isOpened & Name{"isFailed"} & isFailed;
    archive & Name{"videoTracks"} & videoTracks & Name{"audioTracks"} & audioTracks;
    archive & Name{"composition"} & composition;
}

SERIALIZE_DEFINE(File, "File")

File& File::operator=(File&& other) {
    if (this == &other)
        return *this;
    path = other.path;
    size = other.size;
    format = std::move(other.format);
    other.format.clear();
    length = other.length;
    isOpening = other.isOpening;
    isOpened = other.isOpened;
    isFailed = other.isFailed;
    videoTracks = std::move(other.videoTracks);
    other.videoTracks.clear();
    audioTracks = std::move(other.audioTracks);
    other.audioTracks.clear();
    composition = other.composition;
    return *this;
}

bool File::operator==(const File& o) const {
    return Types::sameContent(path, o.path) &&
           std::tie(size, format, length, isOpening, isOpened, isFailed, videoTracks, audioTracks, composition) ==
               std::tie(o.size, o.format, o.length, o.isOpening, o.isOpened, o.isFailed, o.videoTracks,
                        o.audioTracks, o.composition);
}

}  // namespace Media
