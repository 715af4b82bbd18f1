#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectTransform.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::FF {

// Places each frame's picture through the matrix of SettingsEffectTransform
// and scales its opacity; the frame keeps its size. Pixels are sampled
// bilinearly, weighted by their alpha.
class TransformEffect final : public EffectBase<Proc::IEffectVideo, Proc::SettingsEffectTransform> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }

private:
    BgraPool pool_;
    BgraConverter converter_;
};

}  // namespace Korvel::FF
