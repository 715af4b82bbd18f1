#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <string>

namespace Types {
class String;
}

namespace Transition {

// How the clips on both sides fill a transition.
enum class OverlapStrategy : int { Smart = 0, Freeze = 1, Stretch = 2 };

// Base of every transition kind: the kind's type identifier, the preset it
// was made from and how it lies over the neighbouring clips. A plain
// Transition::Object is what the factory creates by name.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    // Drag and drop type of transitions.
    static const Types::String* const mimeType;

    // Empty identifier.
    Object() = default;
    explicit Object(std::string id);

    // The four fields, and the class: transitions of different classes are
    // never equal. Kinds compare their own fields on top.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    std::string id;
    std::string tag;
    std::string description;
    OverlapStrategy strategy = OverlapStrategy::Smart;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
