#include "interface/Media/OverlaySource.h"

#include "interface/Animation/Item.h"
#include "interface/Overlay/Preset.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Transformation/Object.h"

#include <tuple>
#include <type_traits>

namespace Media {

using Serialize::Name;

template <class Archive>
void OverlaySource::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"overlay"} & overlay & Name{"moveEnvelope"} & moveEnvelope;
        archive & Name{"sourcePosition"} & sourcePosition & Name{"sourceDuration"} & sourceDuration;
    }
}

SERIALIZE_DEFINE(OverlaySource, "OverlaySource")

bool OverlaySource::operator==(const OverlaySource& o) const {
    return std::tie(overlay, moveEnvelope, sourcePosition, sourceDuration) ==
           std::tie(o.overlay, o.moveEnvelope, o.sourcePosition, o.sourceDuration);
}

}  // namespace Media
