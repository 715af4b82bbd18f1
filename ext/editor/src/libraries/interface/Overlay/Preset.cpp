#include "interface/Overlay/Preset.h"

#include "interface/Overlay/FuzzyEqual.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Types/String.h"

namespace Overlay {

namespace {

const Types::String overlayMimeType(QStringLiteral("x-application/OverlayPreset-serialized"));

}  // namespace

// An address constant: valid from load time on.
const Types::String* const Preset::mimeType = &overlayMimeType;

using Serialize::Name;

template <class Archive>
void Preset::InteractionWithArchive(Archive& archive) {
    archive & Name{"type"} & type & Name{"scriptId"} & scriptId & Name{"scriptSpeed"} & scriptSpeed;
    archive & Name{"items"} & items & Name{"tag"} & tag & Name{"description"} & description;
}

SERIALIZE_DEFINE(Preset, "Overlay::Preset")

bool operator==(const Preset& a, const Preset& b) {
    if (&a == &b)
        return true;
    return a.items == b.items && a.scriptId == b.scriptId && details::fuzzyEqual(a.scriptSpeed, b.scriptSpeed);
}

}  // namespace Overlay
