#include "engine/effects/CatalogueEffects.h"

#include "engine/effects/GraphEffect.h"
#include "engine/effects/PixelEffect.h"
#include "engine/effects/SettingsEffectAddNoize.h"
#include "engine/effects/SettingsEffectBlurGaussian.h"
#include "engine/effects/SettingsEffectBokehBlur.h"
#include "engine/effects/SettingsEffectCameraShake.h"
#include "engine/effects/SettingsEffectColorBrush.h"
#include "engine/effects/SettingsEffectColorFilter.h"
#include "engine/effects/SettingsEffectColorMixBurn.h"
#include "engine/effects/SettingsEffectColorMixExchange.h"
#include "engine/effects/SettingsEffectColorSelect.h"
#include "engine/effects/SettingsEffectDiffuse.h"
#include "engine/effects/SettingsEffectErosion.h"
#include "engine/effects/SettingsEffectFilmStrip.h"
#include "engine/effects/SettingsEffectFindEdges.h"
#include "engine/effects/SettingsEffectFishEye.h"
#include "engine/effects/SettingsEffectFixVertVideo.h"
#include "engine/effects/SettingsEffectFlyingObjects.h"
#include "engine/effects/SettingsEffectGlassMosaic.h"
#include "engine/effects/SettingsEffectHalfTone.h"
#include "engine/effects/SettingsEffectInvert.h"
#include "engine/effects/SettingsEffectLensFlare.h"
#include "engine/effects/SettingsEffectLightLeaks.h"
#include "engine/effects/SettingsEffectMagicEnhance.h"
#include "engine/effects/SettingsEffectMask.h"
#include "engine/effects/SettingsEffectMirror.h"
#include "engine/effects/SettingsEffectMosaic.h"
#include "engine/effects/SettingsEffectMotionBlur.h"
#include "engine/effects/SettingsEffectOilPaint.h"
#include "engine/effects/SettingsEffectOpacity.h"
#include "engine/effects/SettingsEffectPopArt.h"
#include "engine/effects/SettingsEffectPosterize.h"
#include "engine/effects/SettingsEffectRetroArtefacts.h"
#include "engine/effects/SettingsEffectRetroColors.h"
#include "engine/effects/SettingsEffectSharpen.h"
#include "engine/effects/SettingsEffectStripes.h"
#include "engine/effects/SettingsEffectSubFrame.h"
#include "engine/effects/SettingsEffectTiltShiftRMK.h"
#include "engine/effects/SettingsEffectTwirl.h"
#include "engine/effects/SettingsEffectVHS.h"
#include "engine/effects/SettingsEffectVertigo.h"
#include "engine/effects/SettingsEffectVignetteFilter.h"

#include <functional>
#include <unordered_map>

namespace Korvel::FF {

namespace {

using Maker = boost::intrusive_ptr<Proc::IEffectVideo> (*)();

template <template <class> class E, class S>
std::pair<std::string, Maker> entry() {
    return {S::CLASS_ID, []() -> boost::intrusive_ptr<Proc::IEffectVideo> { return new E<S>(); }};
}

}  // namespace

boost::intrusive_ptr<Proc::IEffectVideo> CreateCatalogueEffect(const std::string& classId) {
    static const std::unordered_map<std::string, Maker> makers = {
        entry<GraphEffect, Proc::SettingsEffectAddNoize>(),
        entry<GraphEffect, Proc::SettingsEffectBlurGaussian>(),
        entry<GraphEffect, Proc::SettingsEffectBokehBlur>(),
        entry<GraphEffect, Proc::SettingsEffectColorFilter>(),
        entry<GraphEffect, Proc::SettingsEffectColorSelect>(),
        entry<GraphEffect, Proc::SettingsEffectInvert>(),
        entry<GraphEffect, Proc::SettingsEffectMosaic>(),
        entry<GraphEffect, Proc::SettingsEffectMotionBlur>(),
        entry<GraphEffect, Proc::SettingsEffectRetroColors>(),
#define KORVEL_PIXEL_ENTRY(S) entry<PixelEffect, Proc::S>(),
        KORVEL_PIXEL_EFFECTS(KORVEL_PIXEL_ENTRY)
#undef KORVEL_PIXEL_ENTRY
    };
    const auto found = makers.find(classId);
    return found == makers.end() ? nullptr : found->second();
}

}  // namespace Korvel::FF
