#pragma once

#include <interface/Media/Object.h>
#include <interface/Serialize/Declare.h>

namespace Media {

// An audio format in the processing engine's codes.
class Audio : public Media::Object, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Audio)

public:
    bool operator==(const Audio& other) const;
    bool operator!=(const Audio& other) const { return !(*this == other); }

    int channelLayout = 2;
    int sampleRate = 44100;
    int sampleFormat = 1;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Media
