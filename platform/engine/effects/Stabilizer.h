#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectStabilizer.h>
#include <engine/ff/VideoFilterGraph.h>

namespace Korvel::FF {

// The two-pass stabilizer on FFmpeg's vidstabdetect and vidstabtransform.
// Frames come out in their own pixel format and size (like the colour-space
// converter, unlike other video effects). The analysis pass hands frames
// back unchanged and has written the whole transforms file once the effect
// is destroyed; the transform pass reads that file when its first frame
// comes. Takes only the engine's own frames (DataVideoFF).
class Stabilizer final : public EffectBase<Proc::IEffectVideo, Proc::SettingsEffectStabilizer> {
public:
    void SetSettings(const Proc::Settings& settings) override;
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }

private:
    void build(const AVFrame& like);

    VideoFilterGraph graph_;
};

}  // namespace Korvel::FF
