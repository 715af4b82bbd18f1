// The editing rule that gives a video clip on the overlay video track its
// picture-in-picture effect.
#include "logic/Timeline/ClipEngine.h"

#include <interface/Effect/Messages.h>
#include <interface/Timeline/Clip.h>

namespace Timeline {

void Controller::updateEffects(const Timeline::Clip* clip, const Timeline::ClipTiming& timing) {
    const TrackTypes::TrackType from = currentTrack(clip);
    const auto engine = clipEngines.find(clip);
    if (clip->type != Clip::Video || from == timing.track || engine == clipEngines.end())
        return;
    Timeline::Clip wanted(*clip);
    if (timing.track == TrackTypes::OverlayVideo) {
        if (clip->moveEnvelope)
            PubSub::publish(Effect::Details::AddBlankPiPEffectRequest(&wanted.effects));
        else
            PubSub::publish(Effect::Details::AddDefaultPiPEffectRequest(&wanted.effects));
    } else if (from == TrackTypes::OverlayVideo) {
        // The engine deletes the removed effects once the change is out.
        effectHelper.removeAllPiPEffects(wanted.effects);
    }
    if (wanted.effects != clip->effects)
        engine->second->changeRequested(clipOwnerPointer(clip), &wanted);
}

}  // namespace Timeline
