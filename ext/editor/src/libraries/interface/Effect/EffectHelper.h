#pragma once

#include <interface/Effect/Messages.h>
#include <interface/PubSub/Publisher.h>

#include <deque>

namespace Effect {

// Edits effect lists through the effects catalogue.
class EffectHelper
    : public PubSub::Publisher<Details::AddBlankPiPEffectRequest, Details::AddDefaultPiPEffectRequest,
                               Details::RemoveAllPiPEffectsRequest, Details::RemoveAllStaticEffectsRequest> {
public:
    // A standalone helper acting for the agent that uses it.
    explicit EffectHelper(const PubSub::Agent& actsFor);

    // Append a new blank (cutaway) or default picture-in-picture effect,
    // which the list's owner then owns.
    void addBlankPiPEffect(std::deque<const Object*>& effects);
    void addDefaultPiPEffect(std::deque<const Object*>& effects);

    // Take the picture-in-picture, or the static, effects out of the list
    // and return them in list order.
    std::deque<const Object*> removeAllPiPEffects(std::deque<const Object*>& effects);
    std::deque<const Object*> removeAllStaticEffects(std::deque<const Object*>& effects);

protected:
    // For a class that derives from the helper and names the agent itself.
    EffectHelper() = default;
};

}  // namespace Effect
