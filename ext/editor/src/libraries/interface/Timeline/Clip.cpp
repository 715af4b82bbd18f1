#include "interface/Timeline/Clip.h"

#include "interface/Animation/Item.h"
#include "interface/BeatDetection/Object.h"
#include "interface/Effect/Object.h"
#include "interface/Media/File.h"
#include "interface/Overlay/Preset.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Stabilization/Object.h"
#include "interface/StaticPreview/Object.h"
#include "interface/Timeline/Object.h"
#include "interface/Transformation/Object.h"
#include "interface/Transition/Object.h"
#include "interface/Types/String.h"

#include <algorithm>
#include <tuple>

namespace Timeline {

using Serialize::Name;

// A reference of another class than the field's fails the read.
template <class Archive>
void Clip::InteractionWithArchive(Archive& archive) {
    archive & Name{"timeline"} & timeline & Name{"type"} & type & Name{"name"} & name;
    archive & Name{"enabled"} & enabled & Name{"preview"} & preview;
    archive & Name{"overlay"} & overlay & Name{"file"} & file & Name{"volume"} & volume;
    archive & Name{"volumeEnvelope"} & volumeEnvelope & Name{"volumeNormalize"} & volumeNormalize;
    archive & Name{"cropEnvelope"} & cropEnvelope & Name{"moveEnvelope"} & moveEnvelope;
    archive & Name{"transition"} & transition & Name{"broken"} & broken;
    archive & Name{"unlimitedDuration"} & unlimitedDuration & Name{"sourceDuration"} & sourceDuration;
    archive & Name{"effects"} & effects & Name{"rhythm"} & rhythm;
    archive & Name{"stabilization"} & stabilization & Name{"mediaTrack"} & mediaTrack;
}

SERIALIZE_DEFINE(Clip, "Timeline::Clip")

void Clip::removeEffect(const Effect::Object* effect) {
    effects.erase(std::remove(effects.begin(), effects.end(), effect), effects.end());
}

bool Clip::operator==(const Clip& o) const {
    return std::tie(timeline, type, name, enabled, preview, overlay, file, volume, volumeEnvelope,
                    volumeNormalize, cropEnvelope, moveEnvelope, transition, previewRange, rhythm, stabilization,
                    mediaTrack, broken, unlimitedDuration, sourceDuration, effects) ==
           std::tie(o.timeline, o.type, o.name, o.enabled, o.preview, o.overlay, o.file, o.volume,
                    o.volumeEnvelope, o.volumeNormalize, o.cropEnvelope, o.moveEnvelope, o.transition,
                    o.previewRange, o.rhythm, o.stabilization, o.mediaTrack, o.broken, o.unlimitedDuration,
                    o.sourceDuration, o.effects);
}

}  // namespace Timeline
