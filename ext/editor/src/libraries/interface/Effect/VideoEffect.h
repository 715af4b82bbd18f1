#pragma once

#include <interface/Effect/Object.h>

namespace Effect {

// Base of the video effect kinds. Never archived on its own: only as the
// base part of a kind, so the factory does not know it.
class VideoEffect : public Effect::Object, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE_OPERATIONS

public:
    VideoEffect() = default;
    VideoEffect(std::string id, std::string uniqueId);

    int type() const override;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
