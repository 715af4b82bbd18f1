#pragma once

#include <interface/Serialize/DeclareTemplate.h>
#include <relaybus/Object.h>

namespace Types {
class String;
}

namespace State {

// The save, autosave, undo and paste state of one timeline T; the one
// instance is Object<Timeline::Object> ("State"). Archives keep only the
// element; dumps list the fields.
template <class T>
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(Object)

public:
    // Every field; pointers compare by address.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    const T* target = nullptr;
    // Null while the project has never been saved.
    const Types::String* savePath = nullptr;
    // Null while there is no autosave file.
    const Types::String* autoSavePath = nullptr;
    bool canUndo = false;
    bool canRedo = false;
    bool canPaste = false;
    bool isSaved = false;
    bool isAutoSaved = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace State
