#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::FF {

// Mirrors or turns whole frames, pixel for pixel: the flip effect
// (S = SettingsEffectFlip) and the transpose effect (S =
// SettingsEffectTranspose).
template <class S>
class Reorient final : public EffectBase<Proc::IEffectVideo, S> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override;

private:
    BgraPool pool_;
    BgraConverter converter_;
};

}  // namespace Korvel::FF
