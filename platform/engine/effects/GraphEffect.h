#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/FilterGraph.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::FF {

// An effect that is a libavfilter chain: the chain that GraphDescription
// gives for settings S and the frame size, built once and rebuilt when the
// frame size or the settings change it.
template <class S>
class GraphEffect final : public EffectBase<Proc::IEffectVideo, S> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }

private:
    BgraPool pool_;
    BgraConverter converter_{1};
    FilterGraph graph_;
};

}  // namespace Korvel::FF
