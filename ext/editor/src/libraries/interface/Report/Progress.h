#pragma once

#include <interface/Serialize/Declare.h>

#include <relaybus/Object.h>

namespace Types {
class String;
}

namespace Report {

// A long operation that the user waits for, shown as a progress window with
// a cancel button. The texts are not owned. Archives keep only the
// element; dumps list the fields.
class Progress : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Progress)

public:
    // The window's range is 0 to total, its value passed.
    int total = 0;
    int passed = 0;
    const Types::String* label = nullptr;
    const Types::String* title = nullptr;
    const Types::String* cancelButtonText = nullptr;
    bool isCanceled = false;
    // The window belongs to the main window rather than to the modal one.
    bool uniqueModal = true;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Compares the fields, the texts by address: they may have died since they
// were set. Ids do not count.
bool operator==(const Progress& a, const Progress& b);
inline bool operator!=(const Progress& a, const Progress& b) {
    return !(a == b);
}

}  // namespace Report
