#pragma once

#include <interface/Serialize/Declare.h>
#include <interface/Types/Pen.h>
#include <interface/Types/Transform.h>

#include <relaybus/Object.h>

#include <string>

namespace Overlay {

// One element of an overlay preset: a text block, a shape, a timer or a
// video sticker, placed in a 1280 by 720 reference frame.
class Item : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Item)

public:
    // Values of `type`; any other value gets no editor.
    enum Type { Text = 1, Svg = 2, Timer = 4, Video = 8 };

    int type = 0;
    // HTML for text and timers, the SVG document for shapes, the sticker
    // data for videos.
    std::string text;
    Types::Transform transform;
    // The item's role in the preset's title script.
    std::string scriptRole;
    double editTime = 0;
    Types::Pen outline;
    bool editable = true;
    // Bit 0: a shape with a separately coloured outline.
    int features = 0;
    double textWidth = 0;
    double arcRadius = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Compares type, text, transform (exactly), script role, edit time
// (exactly), the outline's colour, width and flag, and text width and arc
// radius within 1e-12; editable, features and ids do not count.
bool operator==(const Item& a, const Item& b);
inline bool operator!=(const Item& a, const Item& b) {
    return !(a == b);
}

}  // namespace Overlay
