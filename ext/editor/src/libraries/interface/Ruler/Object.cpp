#include "interface/Ruler/Object.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Object.h"

#include <type_traits>

namespace Ruler {

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Serialize::Name{"timeline"} & timeline & Serialize::Name{"beats"} & beats;
}

SERIALIZE_DEFINE_OPERATIONS(Object, "Ruler::Object")

}  // namespace Ruler
