#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

namespace Types {
class String;
}
namespace Media {
class File;
}

namespace Slideshow {

// One music track of a slideshow and the range of it that is used. Name
// and file belong to the track's engine; length and volume are not archived.
class Audio : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Audio)

public:
    // The archived fields: the name by content, the file by address.
    bool operator==(const Audio& other) const;
    bool operator!=(const Audio& other) const { return !(*this == other); }

    const Types::String* name = nullptr;
    const Media::File* file = nullptr;
    // Milliseconds, as the rest of the times.
    long long length = 0;
    long long startPosition = 0;
    long long endPosition = 0;
    // Percent.
    int volume = 100;
    bool isBroken = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Slideshow
