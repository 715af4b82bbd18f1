#include "interface/Overlay/Item.h"

#include "interface/Overlay/FuzzyEqual.h"
#include "interface/Serialize/Walkers.h"

#include <QtGui/QTransform>

namespace Overlay {

using Serialize::Name;

template <class Archive>
void Item::InteractionWithArchive(Archive& archive) {
    archive & Name{"type"} & type & Name{"text"} & text & Name{"transform"} & transform;
    archive & Name{"scriptRole"} & scriptRole & Name{"editTime"} & editTime;
    archive & Name{"outline"} & outline & Name{"editable"} & editable & Name{"features"} & features;
    archive & Name{"textWidth"} & textWidth & Name{"arcRadius"} & arcRadius;
}

SERIALIZE_DEFINE(Item, "Overlay::Item")

bool operator==(const Item& a, const Item& b) {
    if (&a == &b)
        return true;
    return a.type == b.type && a.text == b.text &&
           a.transform.toQTransform() == b.transform.toQTransform() && a.scriptRole == b.scriptRole &&
           a.editTime == b.editTime && a.outline.color == b.outline.color &&
           a.outline.width == b.outline.width && a.outline.enabled == b.outline.enabled &&
           details::fuzzyEqual(a.textWidth, b.textWidth) && details::fuzzyEqual(a.arcRadius, b.arcRadius);
}

}  // namespace Overlay
