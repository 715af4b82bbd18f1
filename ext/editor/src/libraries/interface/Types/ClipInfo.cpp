#include "interface/Types/ClipInfo.h"

#include "interface/Serialize/Walkers.h"

#include <type_traits>

namespace Types {

using Serialize::Name;

template <class Archive>
void ClipInfo::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"type"} & type & Name{"trackLevel"} & trackLevel;
        archive & Name{"position"} & position & Name{"pipScale"} & pipScale;
    }
}

SERIALIZE_DEFINE(ClipInfo, "Types::ClipInfo")

}  // namespace Types
