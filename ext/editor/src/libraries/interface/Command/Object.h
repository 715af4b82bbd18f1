#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

namespace Command {

// Routing type of the command channel; it has no fields and is never created
// from an archive.
class Object : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_OPERATIONS

    template <class Archive>
    void InteractionWithArchive(Archive&) {}
};

// The one routing object of the channel, created on first use and kept
// until the process ends.
const Object* globalCommandObject();

}  // namespace Command
