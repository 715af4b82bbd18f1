#include "interface/Effect/ChromaKey.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void ChromaKey::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"color"} & color & hueTolerance & noiseLevel &
        harshness & transparency;
}

SERIALIZE_DEFINE(ChromaKey, "Effect::ChromaKey")

ChromaKey::ChromaKey() : VideoEffect(Id::ChromaKey, Id::ChromaKey) {
    tag = "effect_chroma_key";
}

}  // namespace Effect
