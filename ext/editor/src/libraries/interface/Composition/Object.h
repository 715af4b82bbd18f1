#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <set>

namespace Media {
class Video;
class Audio;
}  // namespace Media

namespace Composition {

class Marker;
class Range;

// What the composition engine renders: ranges on levels, markers, and the
// output videos and audios, each with a designated one (the playhead, the
// range bounding it, the main outputs).
//
// The composition holds its children by address and never deletes them;
// copies share them. Sets are ordered by address.
class Object : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    Object() = default;
    Object(const Object&) = default;
    Object(Object&&) = default;
    // Takes the four sets, leaving the source's empty, and copies the four
    // designated pointers; the target keeps its id.
    Object& operator=(Object&& other);
    ~Object() override = default;

    // Every field, children by address.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    std::set<const Marker*> markers;
    std::set<const Range*> ranges;
    std::set<const Media::Video*> videos;
    std::set<const Media::Audio*> audios;
    const Marker* marker = nullptr;
    const Range* range = nullptr;
    const Media::Video* video = nullptr;
    const Media::Audio* audio = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Composition
