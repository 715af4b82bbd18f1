#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <string>

namespace Types {
class String;
}

namespace Effect {

// Base of every video and audio effect: a record of parameters that names
// its kind by a type identifier. Kinds derive from VideoEffect or
// AudioFilter; a plain Effect::Object is what the factory creates by name.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    // Drag and drop types of audio and of video effects.
    static const Types::String* const audioMimeType;
    static const Types::String* const videoMimeType;

    // Empty identifier and unique identifier.
    Object() = default;
    Object(std::string id, std::string uniqueId);

    // 0 video, 1 audio.
    virtual int type() const;
    // The same value as type().
    virtual int impl() const;

    // Equal class and equal body: the four strings and every parameter of
    // the kind, lists included; object ids take no part.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    std::string id;
    std::string uniqueId;
    std::string tag;
    std::string description;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
