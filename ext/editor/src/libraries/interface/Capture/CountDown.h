#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

namespace Capture {

// The count-down shown before a recording; not registered with the factory.
// Archives keep only the element; dumps list the value.
class CountDown : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_OPERATIONS

public:
    bool operator==(const CountDown& other) const { return value == other.value; }
    bool operator!=(const CountDown& other) const { return !(*this == other); }

    // The digit shown.
    int value = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Capture
