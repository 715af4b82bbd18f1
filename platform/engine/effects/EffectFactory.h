#pragma once

#include <engine/effects/IEffectFactory.h>

namespace Korvel::FF {

// The effect factory: flip, transpose, resize, transform, alpha envelope,
// frame uploader, image blender, crossfade, the other transitions, the
// catalogue effects (CatalogueEffects.h) and the two-pass stabilizer for
// video; volume envelope, crossfade and mixer for audio. Holds no state.
class EffectFactory final : public Proc::IEffectFactory {
public:
    boost::intrusive_ptr<Proc::IEffectVideo> CreateVideoEffect(const std::string& classId,
                                                               const std::string& implName) const override;
    boost::intrusive_ptr<Proc::IEffectAudio> CreateAudioEffect(const std::string& classId,
                                                               const std::string& implName) const override;
};

}  // namespace Korvel::FF
