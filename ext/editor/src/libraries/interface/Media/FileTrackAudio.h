#pragma once

#include <interface/Media/Audio.h>
#include <interface/Media/File.h>

namespace Media {

// An audio stream of a file: a track that is also its audio format.
// Archived as "AudioTrack" however it is reached.
class File::Track::Audio : public File::Track, public Media::Audio {
    SERIALIZE_DECLARE(Audio)

public:
    bool operator==(const Audio& other) const;
    bool operator!=(const Audio& other) const { return !(*this == other); }

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Media
