#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <set>

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

namespace Editor {

class Worker;
class Engine;

// One editing session: the clips a tool edits on a timeline. Only
// "enabled" and "clips" are archived.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    const Timeline::Object* timeline = nullptr;
    Worker* worker = nullptr;
    Engine* engine = nullptr;
    bool enabled = true;
    std::set<const Timeline::Clip*> clips;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Editor
