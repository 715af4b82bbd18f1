#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <string>

namespace Types {
class String;
}

namespace Import {

// One stock medium of the import collection: a local file and the address
// it is fetched from while it is not on disk.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    // Drag-and-drop and clipboard type of a dragged item's archive:
    // "x-application/ImportObject-serialized".
    static const Types::String* const mimeType;

    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    // Identifier and model-text key of the item's name.
    std::string tag;
    std::string description;
    // UTF-8 path of the local file.
    std::string location;
    std::string remoteUrl;
    // 0 sound, 1 music, 2 video, 3 background.
    int kind = 0;
    std::string category;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Import
