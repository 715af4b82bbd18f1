#include "interface/Effect/VideoEffect.h"

#include "interface/Serialize/Walkers.h"

#include <utility>

namespace Effect {

template <class Archive>
void VideoEffect::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Effect::Object>(this);
}

SERIALIZE_DEFINE_OPERATIONS(VideoEffect, "Effect::VideoEffect")

VideoEffect::VideoEffect(std::string id, std::string uniqueId)
    : Effect::Object(std::move(id), std::move(uniqueId)) {}

int VideoEffect::type() const {
    return 0;
}

}  // namespace Effect
