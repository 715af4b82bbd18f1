#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <map>

namespace Types {
class Image;
}
namespace Media {
class Video;
template <class T>
class Source;
}  // namespace Media

namespace FilmStrip {

// Still frames of a clip source at given times, at one frame size. An entry
// with a null image is a frame still to come; the images belong to the
// strip's engine (or, for a strip read from an archive, to its storage).
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    const Media::Source<Media::Video>* source = nullptr;
    int width = 100;
    int height = 100;
    std::map<long long, const Types::Image*> frames;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace FilmStrip
