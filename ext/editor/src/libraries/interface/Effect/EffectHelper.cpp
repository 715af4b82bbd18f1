#include "interface/Effect/EffectHelper.h"

namespace Effect {

namespace {

template <class Removal>
std::deque<const Object*> removeWith(std::deque<const Object*>& effects) {
    std::deque<const Object*> removed;
    PubSub::publish(Removal(&effects, &removed));
    return removed;
}

}  // namespace

EffectHelper::EffectHelper(const PubSub::Agent& actsFor) : PubSub::Agent(actsFor) {}

void EffectHelper::addBlankPiPEffect(std::deque<const Object*>& effects) {
    PubSub::publish(Details::AddBlankPiPEffectRequest(&effects));
}

void EffectHelper::addDefaultPiPEffect(std::deque<const Object*>& effects) {
    PubSub::publish(Details::AddDefaultPiPEffectRequest(&effects));
}

std::deque<const Object*> EffectHelper::removeAllPiPEffects(std::deque<const Object*>& effects) {
    return removeWith<Details::RemoveAllPiPEffectsRequest>(effects);
}

std::deque<const Object*> EffectHelper::removeAllStaticEffects(std::deque<const Object*>& effects) {
    return removeWith<Details::RemoveAllStaticEffectsRequest>(effects);
}

}  // namespace Effect
