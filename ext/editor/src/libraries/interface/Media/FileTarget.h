#pragma once

#include <interface/Media/Object.h>
#include <interface/Serialize/Declare.h>

namespace Types {
class String;
}

namespace Media {

// A file to preview, with its chosen video and audio track. Nothing of it
// is archived ("FileTarget" has an empty body and is never created by
// name); dumps list its fields. The path text is not owned.
class FileTarget : public Media::Object, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE_OPERATIONS

public:
    // The path by its text.
    bool operator==(const FileTarget& other) const;
    bool operator!=(const FileTarget& other) const { return !(*this == other); }

    const Types::String* path = nullptr;
    int mainVideoTrack = 0;
    int mainAudioTrack = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Media
