#include "interface/Effect/AudioFilter.h"

#include "interface/Serialize/Walkers.h"

#include <utility>

namespace Effect {

template <class Archive>
void AudioFilter::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Effect::Object>(this);
}

SERIALIZE_DEFINE_OPERATIONS(AudioFilter, "Effect::AudioFilter")

AudioFilter::AudioFilter(std::string id, std::string uniqueId)
    : Effect::Object(std::move(id), std::move(uniqueId)) {}

int AudioFilter::type() const {
    return 1;
}

}  // namespace Effect
