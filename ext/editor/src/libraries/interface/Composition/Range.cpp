#include "interface/Composition/Range.h"

#include "interface/Composition/Object.h"
#include "interface/Serialize/Walkers.h"

#include <tuple>

namespace Composition {

using Serialize::Name;

template <class Archive>
void Range::InteractionWithArchive(Archive& archive) {
    archive & Name{"parent"} & parent & Name{"from"} & from & Name{"to"} & to;
    archive & Name{"level"} & level & Name{"zValue"} & zValue & Name{"enabled"} & enabled;
}

SERIALIZE_DEFINE(Range, "Range")

bool Range::operator==(const Range& o) const {
    return std::tie(parent, from, to, level, zValue, enabled) ==
           std::tie(o.parent, o.from, o.to, o.level, o.zValue, o.enabled);
}

}  // namespace Composition
