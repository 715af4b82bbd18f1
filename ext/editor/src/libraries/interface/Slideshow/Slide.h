#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

namespace Types {
class String;
class Image;
}  // namespace Types
namespace Media {
class File;
}

namespace Slideshow {

// One picture or video of a slideshow. Name, file and preview belong to
// the slide's engine.
class Slide : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Slide)

public:
    // Name and preview by content, the file by address.
    bool operator==(const Slide& other) const;
    bool operator!=(const Slide& other) const { return !(*this == other); }

    // The last component of the file's path.
    const Types::String* name = nullptr;
    const Media::File* file = nullptr;
    const Types::Image* preview = nullptr;
    // Degrees: 0, 90, 180 or 270.
    int angle = 0;
    // Milliseconds.
    long long duration = 0;
    bool isBroken = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Slideshow
