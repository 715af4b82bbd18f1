#include "engine/effects/PixelEffect.h"

#include "engine/IDataVideo.h"
#include "engine/effects/SettingsEffectCameraShake.h"
#include "engine/effects/SettingsEffectColorBrush.h"
#include "engine/effects/SettingsEffectColorMixBurn.h"
#include "engine/effects/SettingsEffectColorMixExchange.h"
#include "engine/effects/SettingsEffectDiffuse.h"
#include "engine/effects/SettingsEffectErosion.h"
#include "engine/effects/SettingsEffectFilmStrip.h"
#include "engine/effects/SettingsEffectFindEdges.h"
#include "engine/effects/SettingsEffectFishEye.h"
#include "engine/effects/SettingsEffectFixVertVideo.h"
#include "engine/effects/SettingsEffectFlyingObjects.h"
#include "engine/effects/SettingsEffectGlassMosaic.h"
#include "engine/effects/SettingsEffectHalfTone.h"
#include "engine/effects/SettingsEffectLensFlare.h"
#include "engine/effects/SettingsEffectLightLeaks.h"
#include "engine/effects/SettingsEffectMagicEnhance.h"
#include "engine/effects/SettingsEffectMask.h"
#include "engine/effects/SettingsEffectMirror.h"
#include "engine/effects/SettingsEffectOilPaint.h"
#include "engine/effects/SettingsEffectOpacity.h"
#include "engine/effects/SettingsEffectPopArt.h"
#include "engine/effects/SettingsEffectPosterize.h"
#include "engine/effects/SettingsEffectRetroArtefacts.h"
#include "engine/effects/SettingsEffectSharpen.h"
#include "engine/effects/SettingsEffectStripes.h"
#include "engine/effects/SettingsEffectSubFrame.h"
#include "engine/effects/SettingsEffectTiltShiftRMK.h"
#include "engine/effects/SettingsEffectTwirl.h"
#include "engine/effects/SettingsEffectVHS.h"
#include "engine/effects/SettingsEffectVertigo.h"
#include "engine/effects/SettingsEffectVignetteFilter.h"

#include <utility>

namespace Korvel::FF {

template <class S>
void PixelEffect<S>::Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) {
    if (!frame)
        return;
    boost::intrusive_ptr<Proc::IDataVideo> bgra = ToBgra(frame, false, pool_, converter_);
    const AVFrame& source = FrameOf(*bgra);
    FramePtr target = pool_.Get(source.width, source.height, source.sample_aspect_ratio);
    const ConstBgraRows in{source.data[0], source.linesize[0], source.width, source.height};
    const MutableBgraRows out{target->data[0], target->linesize[0], target->width, target->height};
    Render(this->settings_, in, out, Moment{bgra->GetTime(), this->progressAt(bgra->GetTime())}, scratch_);
    frame = WrapLike(std::move(target), *bgra);
}

#define KORVEL_PIXEL_EFFECT(S) template class PixelEffect<Proc::S>;
KORVEL_PIXEL_EFFECTS(KORVEL_PIXEL_EFFECT)
#undef KORVEL_PIXEL_EFFECT

}  // namespace Korvel::FF
