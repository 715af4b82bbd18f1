#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

namespace Media {
class Video;
class Audio;
}  // namespace Media

namespace Composition {
class Marker;
class Range;
}  // namespace Composition

namespace Playback {

// A player: what it plays, its playhead, an optional bounding range and the
// wanted state. Archives keep only the element; dumps list the fields.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    enum State : int { Paused = 0, Playing = 1 };

    // Every field; the pointers compare by address.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    const Media::Video* video = nullptr;
    const Media::Audio* audio = nullptr;
    // The playhead, in milliseconds of the whole composition.
    const Composition::Marker* position = nullptr;
    // Confines playback to the range's from and to when set.
    const Composition::Range* boundRange = nullptr;
    State state = Paused;
    // Never set; carried through every change.
    bool isBusy = false;
    // The streams the playback needs are not available.
    bool isWaiting = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Playback
