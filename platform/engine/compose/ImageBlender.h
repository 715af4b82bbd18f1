#pragma once

#include <engine/compose/IEffectImageBlender.h>
#include <engine/compose/SettingsEffectImageBlender.h>
#include <engine/effects/EffectBase.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::FF {

// The image blender. One layer passes through as it is; more are drawn
// bottom to top onto a copy of the bottom one (in BGRA, from a pool), which
// gives the output its size. As a plain effect it leaves frames as they are.
class ImageBlender final : public EffectBase<Proc::IEffectImageBlender, Proc::SettingsEffectImageBlender> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>&) override {}
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }
    boost::intrusive_ptr<Proc::IDataVideo> ProcessLayers(const std::vector<boost::intrusive_ptr<Proc::IDataVideo>>& layers,
                                                         long long time, long long duration) override;
    void Blend(const boost::intrusive_ptr<Proc::IDataVideo>& source, Proc::IDataVideo& target) override;

private:
    // Draws `source` onto the BGRA frame `target` in place.
    void blendOnto(const boost::intrusive_ptr<Proc::IDataVideo>& source, const AVFrame& target);

    // The composed frames.
    BgraPool pool_;
    // Layers of other formats, converted.
    BgraPool scratch_;
    BgraConverter converter_{1};
};

}  // namespace Korvel::FF
