#include "logic/Timeline/ClipCopy.h"

#include <interface/Animation/Item.h>
#include <interface/BeatDetection/Object.h>
#include <interface/Effect/Object.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Overlay/Preset.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Object.h>

#include <glog/logging.h>

#include <exception>

namespace Timeline {

namespace {

// A deep copy of a part of a clip; a part that cannot be copied stays
// missing on the copy.
template <class T>
const T* copyOf(const T* part) {
    if (!part)
        return nullptr;
    try {
        return Serialize::Cloner().clone(part);
    } catch (const std::exception& e) {
        LOG(ERROR) << "A part of a copied clip could not be copied: " << e.what();
        return nullptr;
    }
}

}  // namespace

Timeline::Clip* copyOfClip(const Timeline::Clip* clip) {
    auto* copy = new Timeline::Clip;
    copy->timeline = clip->timeline;
    copy->type = clip->type;
    copy->name = clip->name;
    copy->enabled = clip->enabled;
    copy->preview = clip->preview;
    copy->file = clip->file;
    copy->volume = clip->volume;
    copy->volumeNormalize = clip->volumeNormalize;
    copy->broken = clip->broken;
    copy->unlimitedDuration = clip->unlimitedDuration;
    copy->sourceDuration = clip->sourceDuration;
    copy->mediaTrack = clip->mediaTrack;
    copy->transition = copyOf(clip->transition);
    copy->overlay = copyOf(clip->overlay);
    copy->volumeEnvelope = copyOf(clip->volumeEnvelope);
    copy->cropEnvelope = copyOf(clip->cropEnvelope);
    copy->moveEnvelope = copyOf(clip->moveEnvelope);
    copy->rhythm = copyOf(clip->rhythm);
    if (const Stabilization::Object* copied = copyOf(clip->stabilization)) {
        // The copies share the strings by which stabilization results are
        // routed.
        auto* stabilization = const_cast<Stabilization::Object*>(copied);
        stabilization->pathOriginal = clip->stabilization->pathOriginal;
        stabilization->pathStabilized = clip->stabilization->pathStabilized;
        copy->stabilization = stabilization;
    }
    for (const Effect::Object* effect : clip->effects)
        if (const Effect::Object* copied = copyOf(effect))
            copy->effects.push_back(copied);
    return copy;
}

}  // namespace Timeline
