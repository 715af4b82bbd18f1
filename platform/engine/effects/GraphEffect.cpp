#include "engine/effects/GraphEffect.h"

#include "engine/IDataVideo.h"
#include "engine/effects/GraphDescriptions.h"
#include "engine/effects/SettingsEffectAddNoize.h"
#include "engine/effects/SettingsEffectBlurGaussian.h"
#include "engine/effects/SettingsEffectBokehBlur.h"
#include "engine/effects/SettingsEffectColorFilter.h"
#include "engine/effects/SettingsEffectColorSelect.h"
#include "engine/effects/SettingsEffectInvert.h"
#include "engine/effects/SettingsEffectMosaic.h"
#include "engine/effects/SettingsEffectMotionBlur.h"
#include "engine/effects/SettingsEffectRetroColors.h"

#include <utility>

namespace Korvel::FF {

template <class S>
void GraphEffect<S>::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame)
        return;
    boost::intrusive_ptr<Proc::IDataVideo> bgra = ToBgra(frame, false, pool_, converter_);
    const AVFrame& source = FrameOf(*bgra);
    FramePtr target(av_frame_alloc());
    if (!target)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUT_OF_MEMORY, "Can not make a frame");
    graph_.Run(GraphDescription(this->settings_, source.width, source.height), source, target);
    target->sample_aspect_ratio = source.sample_aspect_ratio;
    frame = WrapLike(std::move(target), *bgra);
}

template class GraphEffect<Proc::SettingsEffectAddNoize>;
template class GraphEffect<Proc::SettingsEffectBlurGaussian>;
template class GraphEffect<Proc::SettingsEffectBokehBlur>;
template class GraphEffect<Proc::SettingsEffectColorFilter>;
template class GraphEffect<Proc::SettingsEffectColorSelect>;
template class GraphEffect<Proc::SettingsEffectInvert>;
template class GraphEffect<Proc::SettingsEffectMosaic>;
template class GraphEffect<Proc::SettingsEffectMotionBlur>;
template class GraphEffect<Proc::SettingsEffectRetroColors>;

}  // namespace Korvel::FF
