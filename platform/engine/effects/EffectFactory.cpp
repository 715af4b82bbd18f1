#include "engine/effects/EffectFactory.h"

#include "engine/compose/AudioCrossfade.h"
#include "engine/compose/AudioMixEffect.h"
#include "engine/compose/ImageBlender.h"
#include "engine/compose/VideoCrossfade.h"
#include "engine/effects/AlphaEnvelope.h"
#include "engine/effects/AudioFilterEffect.h"
#include "engine/effects/CatalogueEffects.h"
#include "engine/effects/ChromakeyEffect.h"
#include "engine/effects/ColorspaceConverter.h"
#include "engine/effects/FrameUploader.h"
#include "engine/effects/Reorient.h"
#include "engine/effects/ResizeEffect.h"
#include "engine/effects/Stabilizer.h"
#include "engine/effects/SettingsEffectFlip.h"
#include "engine/effects/SettingsEffectTranspose.h"
#include "engine/effects/TransformEffect.h"
#include "engine/effects/VolumeEnvelope.h"
#include "engine/transitions/TransitionRenderers.h"
#include "engine/transitions/VideoTransition.h"

#include <glog/logging.h>

namespace Korvel::FF {

boost::intrusive_ptr<Proc::IEffectVideo> EffectFactory::CreateVideoEffect(const std::string& classId,
                                                                          const std::string&) const {
    if (classId == Proc::SettingsEffectFlip::CLASS_ID)
        return new Reorient<Proc::SettingsEffectFlip>();
    if (classId == Proc::SettingsEffectTranspose::CLASS_ID)
        return new Reorient<Proc::SettingsEffectTranspose>();
    if (classId == Proc::IResize::CLASS_ID)
        return new ResizeEffect();
    if (classId == Proc::SettingsEffectTransform::CLASS_ID)
        return new TransformEffect();
    if (classId == Proc::SettingsEffectVideoAlphaEnvelope::CLASS_ID)
        return new AlphaEnvelope();
    if (classId == Proc::SettingsFrameUploader::CLASS_ID)
        return new FrameUploader();
    if (classId == Proc::SettingsEffectImageBlender::CLASS_ID)
        return new ImageBlender();
    if (classId == Proc::SettingsTransitionCrossfade::CLASS_ID)
        return new VideoCrossfade();
    if (classId == Proc::SettingsColorspaceConverter::CLASS_ID)
        return new ColorspaceConverter();
    if (classId == Proc::SettingsEffectStabilizer::CLASS_ID)
        return new Stabilizer();
    if (classId == Proc::SettingsEffectChromakey::CLASS_ID)
        return new ChromakeyEffect();
    if (IsTransitionClass(classId))
        return new VideoTransition();
    if (auto effect = CreateCatalogueEffect(classId))
        return effect;
    LOG(WARNING) << "No video effect of class " << classId;
    return nullptr;
}

boost::intrusive_ptr<Proc::IEffectAudio> EffectFactory::CreateAudioEffect(const std::string& classId,
                                                                          const std::string&) const {
    if (classId == Proc::SettingsEffectAudioVolumeEnvelope::CLASS_ID)
        return new VolumeEnvelope();
    if (classId == Proc::SettingsEffectAudioCrossfade::CLASS_ID)
        return new AudioCrossfade();
    if (classId == Proc::SettingsEffectAudioMixer::CLASS_ID)
        return new AudioMixEffect();
    if (auto effect = CreateAudioFilterEffect(classId))
        return effect;
    LOG(WARNING) << "No audio effect of class " << classId;
    return nullptr;
}

}  // namespace Korvel::FF
