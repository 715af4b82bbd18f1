#pragma once

#include <interface/Overlay/Item.h>
#include <interface/Serialize/Declare.h>

#include <relaybus/Object.h>

#include <deque>
#include <string>

namespace Types {
class String;
}

namespace Overlay {

// A title, callout or sticker: the title script that animates it, the
// script's speed and the items, owned by value.
class Preset : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Preset)

public:
    // Drag-and-drop and clipboard type of a dragged preset's archive:
    // "x-application/OverlayPreset-serialized".
    static const Types::String* const mimeType;

    // 1 title, 2 callout, 3 sticker.
    int type = 0;
    std::string scriptId;
    double scriptSpeed = 1.0;
    std::deque<Item> items;
    // The preset's identity across the program and its name's translation key.
    std::string tag;
    // Translation key of the description.
    std::string description;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Compares the items pairwise in order, the script id and the script speed
// within 1e-12; type, tag, description and ids do not count.
bool operator==(const Preset& a, const Preset& b);
inline bool operator!=(const Preset& a, const Preset& b) {
    return !(a == b);
}

}  // namespace Overlay
