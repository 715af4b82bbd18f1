#include "interface/Capture/CountDown.h"

#include "interface/Serialize/Walkers.h"

#include <type_traits>

namespace Capture {

using Serialize::Name;

template <class Archive>
void CountDown::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Name{"value"} & value;
}

SERIALIZE_DEFINE_OPERATIONS(CountDown, "Capture::CountDown")

}  // namespace Capture
