#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/PixelKernels.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::FF {

// An effect computed by this engine over BGRA pixels: the Render kernel of
// settings S, from the input frame into a new frame of its size, at the
// frame's time and progress.
template <class S>
class PixelEffect final : public EffectBase<Proc::IEffectVideo, S> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }

private:
    BgraPool pool_;
    BgraConverter converter_{1};
    Scratch scratch_;
};

}  // namespace Korvel::FF
