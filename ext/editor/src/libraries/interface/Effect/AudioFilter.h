#pragma once

#include <interface/Effect/Object.h>

namespace Effect {

// Base of the audio effect kinds. Never archived on its own: only as the
// base part of a kind, so the factory does not know it.
class AudioFilter : public Effect::Object, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE_OPERATIONS

public:
    AudioFilter() = default;
    AudioFilter(std::string id, std::string uniqueId);

    int type() const override;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
