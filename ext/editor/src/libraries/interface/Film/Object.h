#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <map>

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline
namespace FilmStrip {
class Object;
}

namespace Film {

// The state of one film made by the wizard: which timeline and clip each
// stage derived from which, the strips of the imported clips, and the
// length and sound mix of the result.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    // Milliseconds: the default and the floor of `expectedDuration`.
    static constexpr long long MIN_DURATION = 5000;

    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    // Master timeline to the timeline derived from it.
    std::map<const Timeline::Object*, const Timeline::Object*> timelineBindings;
    // Derived clip to the clip it derives from, which may be null.
    std::map<const Timeline::Clip*, const Timeline::Clip*> clipBindings;
    // Imported clip to its film strip.
    std::map<const Timeline::Clip*, const FilmStrip::Object*> clip2strip;
    // Milliseconds.
    long long expectedDuration = MIN_DURATION;
    bool fitDurationToAudio = false;
    // -100 only the clips' sound, 0 both, +100 only the music.
    int audioBalance = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Film
