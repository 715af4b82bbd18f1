#pragma once

#include <interface/Media/File.h>
#include <interface/Media/Video.h>

namespace Media {

// A video stream of a file: a track that is also its video format, so the
// track can stand wherever a Media::Video is wanted. Archived as "VideoTrack"
// however it is reached.
class File::Track::Video : public File::Track, public Media::Video {
    SERIALIZE_DECLARE(Video)

public:
    bool operator==(const Video& other) const;
    bool operator!=(const Video& other) const { return !(*this == other); }

    // The stream is a still picture.
    bool isImage = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Media
