#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <map>

namespace Timeline {
class Object;
}

namespace Ruler {

// The beat marks of one timeline ruler: timeline time in milliseconds to
// whether the beat belongs to a selected clip. Never stored with a
// project: the archive body is empty, dumps list the fields.
class Object : public virtual PubSub::Object, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE_OPERATIONS

public:
    bool operator==(const Object& other) const { return timeline == other.timeline && beats == other.beats; }
    bool operator!=(const Object& other) const { return !(*this == other); }

    const Timeline::Object* timeline = nullptr;
    std::map<long long, bool> beats;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Ruler
