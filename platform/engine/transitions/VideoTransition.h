#pragma once

#include <engine/compose/IEffectLayers.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

#include <memory>

namespace Korvel::FF {

class TransitionRenderer;

// A video transition of any kind that TransitionRenderers draws, between
// the two topmost layers: the lower is the outgoing A, the upper the
// incoming B. At progress 0 it gives A and at 1 B as they are; in between a
// BGRA frame of A's size from a pool, B placed at the upper left and clear
// where it does not reach. Fewer than two layers pass through; as a plain
// effect it leaves frames as they are.
class VideoTransition final : public Proc::IEffectVideoLayers {
public:
    VideoTransition();
    ~VideoTransition() override;

    // Takes settings of any transition class of TransitionRenderers; throws
    // FilterException for others.
    void SetSettings(const Proc::Settings& settings) override;
    void SetTimeToProgress(const Proc::TimeToProgress& mapping) override { mapping_ = mapping; }
    const Proc::TimeToProgress& GetTimeToProgress() const override { return mapping_; }

    void Process(boost::intrusive_ptr<Proc::IDataVideo>&) override {}
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }
    boost::intrusive_ptr<Proc::IDataVideo> ProcessLayers(const std::vector<boost::intrusive_ptr<Proc::IDataVideo>>& layers,
                                                         long long time, long long duration) override;

private:
    std::unique_ptr<TransitionRenderer> renderer_;
    Proc::TimeToProgress mapping_;
    BgraPool pool_;
    BgraPool scratchA_;
    BgraPool scratchB_;
    BgraPool fitted_;
    BgraConverter converter_{1};
};

}  // namespace Korvel::FF
