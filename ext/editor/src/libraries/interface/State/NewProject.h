#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

namespace State {

// The outcome of the start dialog; not registered with the factory.
// Archives keep only the element; dumps list the fields.
class NewProject : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_OPERATIONS

public:
    bool operator==(const NewProject& other) const;
    bool operator!=(const NewProject& other) const { return !(*this == other); }

    // The dialog closed with its easy-mode choice.
    bool isEasyMode = false;
    bool isDialogShown = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace State
