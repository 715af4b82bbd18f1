#pragma once

#include <engine/compose/IEffectLayers.h>
#include <engine/compose/SettingsTransitionCrossfade.h>
#include <engine/effects/EffectBase.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::FF {

// The crossfade transition between the two topmost layers: the lower is the
// outgoing A, the upper the incoming B. The progress is taken in steps of
// 1/256; at 0 it gives A and at 1 B as they are, in between a BGRA frame of
// A's size from a pool (where B does not reach, B counts as clear). Fewer
// than two layers pass through; as a plain effect it leaves frames as they
// are.
class VideoCrossfade final : public EffectBase<Proc::IEffectVideoLayers, Proc::SettingsTransitionCrossfade> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>&) override {}
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }
    boost::intrusive_ptr<Proc::IDataVideo> ProcessLayers(const std::vector<boost::intrusive_ptr<Proc::IDataVideo>>& layers,
                                                         long long time, long long duration) override;

private:
    BgraPool pool_;
    BgraPool scratchA_;
    BgraPool scratchB_;
    BgraConverter converter_{1};
};

}  // namespace Korvel::FF
