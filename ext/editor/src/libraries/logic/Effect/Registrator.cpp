#include "logic/Effect/Registrator.h"

#include "logic/Effect/PresetPreview.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Configuration.h>
#include <interface/EditorCollection/GlobalItem.h>
#include <interface/Effect/AddNoize.h>
#include <interface/Effect/AudioEcho.h>
#include <interface/Effect/AudioMuffle.h>
#include <interface/Effect/AudioPhone.h>
#include <interface/Effect/AudioPitch.h>
#include <interface/Effect/AudioRadio.h>
#include <interface/Effect/AudioRobot.h>
#include <interface/Effect/Blur.h>
#include <interface/Effect/BokehBlur.h>
#include <interface/Effect/CameraShake.h>
#include <interface/Effect/ColorBrush.h>
#include <interface/Effect/ColorFilter.h>
#include <interface/Effect/ColorMixBurn.h>
#include <interface/Effect/ColorMixExchange.h>
#include <interface/Effect/ColorSelect.h>
#include <interface/Effect/Diffuse.h>
#include <interface/Effect/Erosion.h>
#include <interface/Effect/FilmStrip.h>
#include <interface/Effect/FindEdges.h>
#include <interface/Effect/FishEye.h>
#include <interface/Effect/FixVertVideo.h>
#include <interface/Effect/Flip.h>
#include <interface/Effect/FlyingObjects.h>
#include <interface/Effect/GlassMosaic.h>
#include <interface/Effect/HalfTone.h>
#include <interface/Effect/Invert.h>
#include <interface/Effect/LensFlare.h>
#include <interface/Effect/LightLeaks.h>
#include <interface/Effect/Mirror.h>
#include <interface/Effect/Mosaic.h>
#include <interface/Effect/MotionBlur.h>
#include <interface/Effect/OilPaint.h>
#include <interface/Effect/PopArt.h>
#include <interface/Effect/Posterize.h>
#include <interface/Effect/Preset.h>
#include <interface/Effect/RetroArtefacts.h>
#include <interface/Effect/RetroColors.h>
#include <interface/Effect/Sharpen.h>
#include <interface/Effect/Stripes.h>
#include <interface/Effect/TiltShift.h>
#include <interface/Effect/Twirl.h>
#include <interface/Effect/VHS.h>
#include <interface/Effect/Vertigo.h>
#include <interface/Effect/VignetteFilter.h>
#include <interface/Types/Image.h>

#include <QString>

#include <algorithm>
#include <stdexcept>

namespace Effect {

namespace {

// Video presets: shown, selectable, with a favourite control; audio
// presets without the favourite control.
constexpr int kVideoStatus = 7;
constexpr int kAudioStatus = 3;

// The names of the numbered preset `prefix` n, the number written with
// `digits` digits at least.
const Preset::Names& numbered(const std::string& prefix, int n, int digits) {
    std::string number = std::to_string(n);
    number.insert(0, std::max(0, digits - static_cast<int>(number.size())), '0');
    for (const Preset::Names& names : Preset::all())
        if (names.id == prefix + number)
            return names;
    throw std::logic_error("No effect preset " + prefix + number);
}

}  // namespace

Registrator* Registrator::instance() {
    static Registrator registrator;
    return &registrator;
}

Registrator::Registrator() : PubSub::Agent("EffectsRegistrator") {}

Registrator::~Registrator() = default;

Types::Image* Registrator::preview(const Object& preset, bool video) {
    // A picture in the application's resources goes before a made one.
    const QImage stored(QStringLiteral(":/effects/") + QString::fromStdString(preset.tag));
    if (!stored.isNull())
        return new Types::Image(stored);
    return new Types::Image(video ? PresetPreview::video(preset) : PresetPreview::audio(preset));
}

template <class K, class Fill>
void Registrator::add(const std::string& preset, const std::string& description, const std::string& category,
                      Fill fill) {
    if (disabled_->count(preset))
        return;
    auto* effect = new K;
    effect->tag = preset;
    effect->description = description;
    fill(*effect);
    std::set<std::string> categories{category};
    if (Configuration::featuredPresets.count(preset))
        categories.insert(FEATURED);
    PubSub::publish(EditorCollection::RegisterItemRequest<Object>(EditorCollection::CollectionID::EFFECTS_VIDEO, effect,
                                                                  preview(*effect, true), std::move(categories),
                                                                  kVideoStatus));
}

template <class K>
void Registrator::add(const std::string& preset, const std::string& description, const std::string& category) {
    add<K>(preset, description, category, [](K&) {});
}

template <class K, class Fill>
void Registrator::addAudio(const std::string& preset, const std::string& description, Fill fill) {
    auto* effect = new K;
    effect->tag = preset;
    effect->description = description;
    fill(*effect);
    PubSub::publish(EditorCollection::RegisterItemRequest<Object>(EditorCollection::CollectionID::EFFECTS_AUDIO, effect,
                                                                  preview(*effect, false), {}, kAudioStatus));
}

void Registrator::registerVideoEffects() { registerVideoEffects(Configuration::disabledPresets); }

void Registrator::registerVideoEffects(const std::set<std::string>& disabled) {
    disabled_ = &disabled;
    PubSub::publish(EditorCollection::RegisterCategoriesRequest<Object>(EditorCollection::CollectionID::EFFECTS_VIDEO,
                                                                        Configuration::effectCategories, FEATURED));

    add<Sharpen>(Preset::SharpenLow, Preset::SharpenLow_Desc, ADJUST, [](Sharpen& e) { e.level = 0.4; });
    add<Sharpen>(Preset::SharpenHigh, Preset::SharpenHigh_Desc, ADJUST, [](Sharpen& e) { e.level = 0.8; });
    add<RetroArtefacts>(Preset::RetroArtefactsLow, Preset::RetroArtefactsLow_Desc, RETRO_MOVIE, [](RetroArtefacts& e) {
        e.grain = 3;
        e.scratches = 5;
        e.rollerTrack = 30;
    });
    add<RetroArtefacts>(Preset::RetroArtefactsHigh, Preset::RetroArtefactsHigh_Desc, RETRO_MOVIE,
                        [](RetroArtefacts& e) {
                            e.shake = true;
                            e.vignetting = true;
                            e.grain = 3;
                            e.scratches = 5;
                            e.rollerTrack = 30;
                        });
    add<RetroColors>(Preset::RetroColorsRetro, Preset::RetroColorsRetro_Desc, RETRO_MOVIE,
                     [](RetroColors& e) { e.type = 0; });
    add<RetroColors>(Preset::RetroColorsS70, Preset::RetroColorsS70_Desc, RETRO_MOVIE,
                     [](RetroColors& e) { e.type = 1; });
    add<RetroColors>(Preset::RetroColorsGrayscale, Preset::RetroColorsGrayscale_Desc, RETRO_MOVIE,
                     [](RetroColors& e) { e.type = 2; });
    add<RetroColors>(Preset::RetroColorsSepia, Preset::RetroColorsSepia_Desc, RETRO_MOVIE,
                     [](RetroColors& e) { e.type = 3; });
    add<Flip>(Preset::FlipHorizontal, Preset::FlipHorizontal_Desc, ADJUST, [](Flip& e) {
        e.vertical = false;
        e.horizontal = true;
    });
    add<Flip>(Preset::FlipVertical, Preset::FlipVertical_Desc, ADJUST, [](Flip& e) {
        e.vertical = true;
        e.horizontal = false;
    });
    add<Flip>(Preset::FlipBoth, Preset::FlipBoth_Desc, ADJUST, [](Flip& e) {
        e.vertical = true;
        e.horizontal = true;
    });
    add<Mirror>(Preset::MirrorHorizontal, Preset::MirrorHorizontal_Desc, ADJUST, [](Mirror& e) {
        e.vertical = 1;
        e.horizontal = 0;
    });
    add<Mirror>(Preset::MirrorKaledoscope, Preset::MirrorKaledoscope_Desc, ADJUST, [](Mirror& e) {
        e.vertical = 1;
        e.horizontal = 1;
    });
    add<Mirror>(Preset::MirrorVertical, Preset::MirrorVertical_Desc, ADJUST, [](Mirror& e) {
        e.vertical = 0;
        e.horizontal = 1;
    });
    add<Blur>(Preset::BlurMild, Preset::BlurMild_Desc, BLUR, [](Blur& e) { e.scale = 0.0065; });
    add<Blur>(Preset::BlurIntense, Preset::BlurIntense_Desc, BLUR, [](Blur& e) { e.scale = 0.01; });
    add<CameraShake>(Preset::CameraShake, Preset::CameraShake_Desc, ARTISTIC, [](CameraShake& e) {
        e.shuft_x = 0.45;
        e.shuft_y = 0.45;
        e.rotate = 0.2;
        e.frequency = 0.2;
        e.persistence = 0.8;
    });
    add<AddNoize>(Preset::AddNoiseColorfulLow, Preset::AddNoiseColorfulLow_Desc, ADD_NOISE, [](AddNoize& e) {
        e.type = 1;
        e.level = 0.25;
    });
    add<AddNoize>(Preset::AddNoiseColorfulHigh, Preset::AddNoiseColorfulHigh_Desc, ADD_NOISE, [](AddNoize& e) {
        e.type = 1;
        e.level = 0.35;
    });
    add<AddNoize>(Preset::AddNoiseColorfulHighest, Preset::AddNoiseColorfulHighest_Desc, ADD_NOISE, [](AddNoize& e) {
        e.type = 1;
        e.level = 0.5;
    });
    add<AddNoize>(Preset::AddNoiseBlackNWhiteLow, Preset::AddNoiseBlackNWhiteLow_Desc, ADD_NOISE, [](AddNoize& e) {
        e.type = 0;
        e.level = 0.25;
    });
    add<AddNoize>(Preset::AddNoiseBlackNWhiteHigh, Preset::AddNoiseBlackNWhiteHigh_Desc, ADD_NOISE, [](AddNoize& e) {
        e.type = 0;
        e.level = 0.35;
    });
    add<AddNoize>(Preset::AddNoiseBlackNWhiteHighest, Preset::AddNoiseBlackNWhiteHighest_Desc, ADD_NOISE,
                  [](AddNoize& e) {
                      e.type = 0;
                      e.level = 0.5;
                  });
    add<Invert>(Preset::Invert, Preset::Invert_Desc, ADJUST);
    add<FlyingObjects>(Preset::FlyingObjectsAutumn, Preset::FlyingObjectsAutumn_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 0; });
    add<FlyingObjects>(Preset::FlyingObjectsBaloons, Preset::FlyingObjectsBaloons_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 1; });
    add<FlyingObjects>(Preset::FlyingObjectsBunny, Preset::FlyingObjectsBunny_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 2; });
    add<FlyingObjects>(Preset::FlyingObjectsCupids, Preset::FlyingObjectsCupids_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 3; });
    add<FlyingObjects>(Preset::FlyingObjectsGifts, Preset::FlyingObjectsGifts_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 4; });
    add<FlyingObjects>(Preset::FlyingObjectsHalloween, Preset::FlyingObjectsHalloween_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 5; });
    add<FlyingObjects>(Preset::FlyingObjectsHearts, Preset::FlyingObjectsHearts_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 6; });
    add<FlyingObjects>(Preset::FlyingObjectsLoveLetter, Preset::FlyingObjectsLoveLetter_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 7; });
    add<FlyingObjects>(Preset::FlyingObjectsPaperPlanes, Preset::FlyingObjectsPaperPlanes_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 8; });
    add<FlyingObjects>(Preset::FlyingObjectsRainyDay, Preset::FlyingObjectsRainyDay_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 9; });
    add<FlyingObjects>(Preset::FlyingObjectsRoses, Preset::FlyingObjectsRoses_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 10; });
    add<FlyingObjects>(Preset::FlyingObjectsSakura, Preset::FlyingObjectsSakura_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 11; });
    add<FlyingObjects>(Preset::FlyingObjectsStars, Preset::FlyingObjectsStars_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 12; });
    add<FlyingObjects>(Preset::FlyingObjectsUp, Preset::FlyingObjectsUp_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 13; });
    add<FlyingObjects>(Preset::FlyingObjectsWinter1, Preset::FlyingObjectsWinter1_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 14; });
    add<FlyingObjects>(Preset::FlyingObjectsWinter2, Preset::FlyingObjectsWinter2_Desc, FLYING_OBJECTS,
                       [](FlyingObjects& e) { e.preset = 15; });
    add<PopArt>(Preset::PopArt4Tiles, Preset::PopArt4Tiles_Desc, RETRO_MOVIE, [](PopArt& e) { e.preset = 0; });
    add<PopArt>(Preset::PopArt9Tiles, Preset::PopArt9Tiles_Desc, RETRO_MOVIE, [](PopArt& e) { e.preset = 1; });
    add<PopArt>(Preset::PopArt16Tiles, Preset::PopArt16Tiles_Desc, RETRO_MOVIE, [](PopArt& e) { e.preset = 2; });
    add<PopArt>(Preset::PopArt25Tiles, Preset::PopArt25Tiles_Desc, RETRO_MOVIE, [](PopArt& e) { e.preset = 3; });
    add<VHS>(Preset::VHS, Preset::VHS_Desc, RETRO_MOVIE, [](VHS& e) {
        e.speed = 0.2;
        e.shift = 0.05;
        e.smoothness = 1.0;
        e.relief = 0.5;
    });
    add<Twirl>(Preset::Twirl, Preset::Twirl_Desc, ARTISTIC, [](Twirl& e) {
        e.startRotate = 0.0;
        e.speedRotate = 0.1;
        e.startTwirl = 0.0;
        e.speedTwirl = 0.2;
    });
    add<Vertigo>(Preset::Vertigo, Preset::Vertigo_Desc, ARTISTIC, [](Vertigo& e) {
        e.scale = 0.35;
        e.speed = 0.02;
    });
    add<Stripes>(Preset::StripesNarrow, Preset::StripesNarrow_Desc, ARTISTIC, [](Stripes& e) {
        e.count = 64;
        e.deep = 0.999;
    });
    add<Stripes>(Preset::StripesVeryNarrow, Preset::StripesVeryNarrow_Desc, ARTISTIC, [](Stripes& e) {
        e.count = 128;
        e.deep = 0.999;
    });
    add<Mosaic>(Preset::MosaicSmallAvge, Preset::MosaicSmallAvge_Desc, MOSAIC, [](Mosaic& e) {
        e.type = 0;
        e.amountVer = 80;
        e.amountHor = 80;
    });
    add<Mosaic>(Preset::MosaicSmallIntrpl, Preset::MosaicSmallIntrpl_Desc, MOSAIC, [](Mosaic& e) {
        e.type = 1;
        e.amountVer = 80;
        e.amountHor = 80;
    });
    add<Mosaic>(Preset::MosaicMediumAvge, Preset::MosaicMediumAvge_Desc, MOSAIC, [](Mosaic& e) {
        e.type = 0;
        e.amountVer = 20;
        e.amountHor = 20;
    });
    add<Mosaic>(Preset::MosaicMediumIntrpl, Preset::MosaicMediumIntrpl_Desc, MOSAIC, [](Mosaic& e) {
        e.type = 1;
        e.amountVer = 20;
        e.amountHor = 20;
    });
    add<Mosaic>(Preset::MosaicLargeAvge, Preset::MosaicLargeAvge_Desc, MOSAIC, [](Mosaic& e) {
        e.type = 0;
        e.amountVer = 5;
        e.amountHor = 5;
    });
    add<Mosaic>(Preset::MosaicLargeIntrpl, Preset::MosaicLargeIntrpl_Desc, MOSAIC, [](Mosaic& e) {
        e.type = 1;
        e.amountVer = 5;
        e.amountHor = 5;
    });
    add<Posterize>(Preset::Posterize, Preset::Posterize_Desc, ADJUST, [](Posterize& e) { e.colorsNumber = 5; });
    add<FindEdges>(Preset::FindEdges, Preset::FindEdges_Desc, ARTISTIC, [](FindEdges& e) {
        e.blend = 1.0;
        e.sensibility = 2.0;
        e.type = 0;
    });
    add<OilPaint>(Preset::OilPaintSmallBrush, Preset::OilPaintSmallBrush_Desc, ARTISTIC,
                  [](OilPaint& e) { e.radius = 6; });
    add<OilPaint>(Preset::OilPaintBigBrush, Preset::OilPaintBigBrush_Desc, ARTISTIC,
                  [](OilPaint& e) { e.radius = 15; });
    add<GlassMosaic>(Preset::GlassMosaic, Preset::GlassMosaic_Desc, MOSAIC, [](GlassMosaic& e) {
        e.angle = 0.5;
        e.curve = 0.625;
        e.repeatsh = 0.125;
        e.repeatsv = 0.125;
    });
    add<Erosion>(Preset::Erosion, Preset::Erosion_Desc, ARTISTIC, [](Erosion& e) {
        e.radius = 0.002;
        e.type = 0;
    });
    add<Erosion>(Preset::Dilation, Preset::Dilation_Desc, ARTISTIC, [](Erosion& e) {
        e.radius = 0.002;
        e.type = 1;
    });
    add<Diffuse>(Preset::DiffuseHigh, Preset::DiffuseHigh_Desc, BLUR, [](Diffuse& e) {
        e.level = 0.08;
        e.prob = 0.2;
    });
    add<Diffuse>(Preset::DiffuseLow, Preset::DiffuseLow_Desc, BLUR, [](Diffuse& e) {
        e.level = 0.02;
        e.prob = 0.25;
    });
    add<TiltShift>(Preset::TiltShiftUpper, Preset::TiltShiftUpper_Desc, BLUR, [](TiltShift& e) {
        e.a1 = 0.0;
        e.b1 = 1.0;
        e.c1 = 0.1;
        e.a2 = 0.0;
        e.b2 = 1.0;
        e.c2 = -0.43;
        e.smns = 0.1;
        e.brns = 0.01;
    });
    add<TiltShift>(Preset::TiltShiftMiddle, Preset::TiltShiftMiddle_Desc, BLUR, [](TiltShift& e) {
        e.a1 = 0.0;
        e.b1 = 1.0;
        e.c1 = -0.23;
        e.a2 = 0.0;
        e.b2 = 1.0;
        e.c2 = -0.77;
        e.smns = 0.1;
        e.brns = 0.01;
    });
    add<TiltShift>(Preset::TiltShiftLower, Preset::TiltShiftLower_Desc, BLUR, [](TiltShift& e) {
        e.a1 = 0.0;
        e.b1 = 1.0;
        e.c1 = -0.57;
        e.a2 = 0.0;
        e.b2 = 1.0;
        e.c2 = -1.1;
        e.smns = 0.1;
        e.brns = 0.01;
    });
    add<HalfTone>(Preset::HalfToneYellow, Preset::HalfToneYellow_Desc, ARTISTIC, [](HalfTone& e) {
        e.bkgnd = 0x00000000u;
        e.dtclr = 0x00FFFF00u;
        e.threshold = 0.75;
        e.scale = 0.0012;
        e.angle = 30;
    });
    add<HalfTone>(Preset::HalfToneBlue, Preset::HalfToneBlue_Desc, ARTISTIC, [](HalfTone& e) {
        e.bkgnd = 0x00000000u;
        e.dtclr = 0x008F8FFFu;
        e.threshold = 0.75;
        e.scale = 0.001;
        e.angle = 60;
    });
    add<HalfTone>(Preset::HalfTonePurple, Preset::HalfTonePurple_Desc, ARTISTIC, [](HalfTone& e) {
        e.bkgnd = 0x00000000u;
        e.dtclr = 0x00FF00FFu;
        e.threshold = 0.75;
        e.scale = 0.0015;
        e.angle = 30;
    });
    add<HalfTone>(Preset::HalfToneWhite, Preset::HalfToneWhite_Desc, ARTISTIC, [](HalfTone& e) {
        e.bkgnd = 0x00000000u;
        e.dtclr = 0x00FFFFFFu;
        e.threshold = 0.75;
        e.scale = 0.0012;
        e.angle = 30;
    });
    add<HalfTone>(Preset::HalfToneColour, Preset::HalfToneColour_Desc, ARTISTIC, [](HalfTone& e) {
        e.bkgnd = 0x00000000u;
        e.dtclr = 0xFF000000u;
        e.threshold = 0.75;
        e.scale = 0.001;
        e.angle = 60;
    });
    add<MotionBlur>(Preset::MotionBlur, Preset::MotionBlur_Desc, BLUR, [](MotionBlur& e) { e.scale = 0.8; });
    add<BokehBlur>(Preset::BokehBlurBokeh, Preset::BokehBlurBokeh_Desc, BLUR, [](BokehBlur& e) { e.preset = 2; });
    add<BokehBlur>(Preset::BokehBlurBang, Preset::BokehBlurBang_Desc, BLUR, [](BokehBlur& e) { e.preset = 0; });
    add<BokehBlur>(Preset::BokehBlurButterfly, Preset::BokehBlurButterfly_Desc, BLUR,
                   [](BokehBlur& e) { e.preset = 3; });
    add<BokehBlur>(Preset::BokehBlurClover, Preset::BokehBlurClover_Desc, BLUR, [](BokehBlur& e) { e.preset = 4; });
    add<BokehBlur>(Preset::BokehBlurDiamond, Preset::BokehBlurDiamond_Desc, BLUR, [](BokehBlur& e) { e.preset = 5; });
    add<BokehBlur>(Preset::BokehBlurHeart, Preset::BokehBlurHeart_Desc, BLUR, [](BokehBlur& e) { e.preset = 6; });
    add<BokehBlur>(Preset::BokehBlurRedstar, Preset::BokehBlurRedstar_Desc, BLUR, [](BokehBlur& e) { e.preset = 8; });
    add<BokehBlur>(Preset::BokehBlurSnowflake, Preset::BokehBlurSnowflake_Desc, BLUR,
                   [](BokehBlur& e) { e.preset = 7; });
    add<BokehBlur>(Preset::BokehBlurBlossom, Preset::BokehBlurBlossom_Desc, BLUR, [](BokehBlur& e) { e.preset = 1; });
    add<LensFlare>(Preset::LensFlare1, Preset::LensFlare1_Desc, LIGHT_LEAKS, [](LensFlare& e) { e.Presets = 0; });
    add<LensFlare>(Preset::LensFlare2, Preset::LensFlare2_Desc, LIGHT_LEAKS, [](LensFlare& e) { e.Presets = 1; });
    add<LensFlare>(Preset::LensFlare3, Preset::LensFlare3_Desc, LIGHT_LEAKS, [](LensFlare& e) { e.Presets = 2; });
    add<LensFlare>(Preset::LensFlare4, Preset::LensFlare4_Desc, LIGHT_LEAKS, [](LensFlare& e) { e.Presets = 3; });
    add<LensFlare>(Preset::LensFlare5, Preset::LensFlare5_Desc, LIGHT_LEAKS, [](LensFlare& e) { e.Presets = 6; });
    add<LensFlare>(Preset::LensFlare6, Preset::LensFlare6_Desc, LIGHT_LEAKS, [](LensFlare& e) { e.Presets = 7; });
    for (int n = 1; n <= 16; ++n) {
        const Preset::Names& names = numbered("LightLeaks", n, 1);
        add<LightLeaks>(names.id, names.description, LIGHT_LEAKS, [n](LightLeaks& e) { e.Presets = n - 1; });
    }
    add<VignetteFilter>(Preset::VignetteFilter1, Preset::VignetteFilter1_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 0; });
    add<VignetteFilter>(Preset::VignetteFilter2, Preset::VignetteFilter2_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 1; });
    add<VignetteFilter>(Preset::VignetteFilter3, Preset::VignetteFilter3_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 2; });
    add<VignetteFilter>(Preset::VignetteFilter4, Preset::VignetteFilter4_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 3; });
    add<VignetteFilter>(Preset::VignetteFilter5, Preset::VignetteFilter5_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 4; });
    add<VignetteFilter>(Preset::VignetteFilter6, Preset::VignetteFilter6_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 5; });
    add<VignetteFilter>(Preset::VignetteFilter7, Preset::VignetteFilter7_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 6; });
    add<VignetteFilter>(Preset::VignetteFilter8, Preset::VignetteFilter8_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 7; });
    add<VignetteFilter>(Preset::VignetteFilter9, Preset::VignetteFilter9_Desc, VIGNETTE,
                        [](VignetteFilter& e) { e.preset = 8; });
    for (int n = 1; n <= 36; ++n) {
        const Preset::Names& names = numbered("ColorFilter_", n, 2);
        add<ColorFilter>(names.id, names.description, COLOR_FILTERS, [n](ColorFilter& e) { e.preset = n - 1; });
    }
    add<FindEdges>(Preset::FindEdgesSketch, Preset::FindEdgesSketch_Desc, ARTISTIC, [](FindEdges& e) {
        e.blend = 1.0;
        e.sensibility = 0.5;
        e.type = 1;
    });
    add<FishEye>(Preset::FishEyeFront, Preset::FishEyeFront_Desc, ADJUST, [](FishEye& e) { e.deviation = 0.3; });
    add<FishEye>(Preset::FishEyeBack, Preset::FishEyeBack_Desc, ADJUST, [](FishEye& e) { e.deviation = -0.04; });
    add<ColorBrush>(Preset::ColorBrushSketch, Preset::ColorBrushSketch_Desc, ARTISTIC, [](ColorBrush& e) {
        e.pType = 0;
        e.angle = -45;
        e.size = 45;
        e.rough = 30;
    });
    add<ColorBrush>(Preset::ColorBrushUnderpainting, Preset::ColorBrushUnderpainting_Desc, ARTISTIC, [](ColorBrush& e) {
        e.pType = 1;
        e.angle = 45;
        e.size = 45;
        e.rough = 30;
    });
    add<FilmStrip>(Preset::FilmStripInline, Preset::FilmStripInline_Desc, ARTISTIC, [](FilmStrip& e) { e.type = 0; });
    add<FilmStrip>(Preset::FilmStripSpider, Preset::FilmStripSpider_Desc, ARTISTIC, [](FilmStrip& e) { e.type = 1; });
    add<FilmStrip>(Preset::FilmStripPanels, Preset::FilmStripPanels_Desc, ARTISTIC, [](FilmStrip& e) { e.type = 2; });
    add<ColorMixBurn>(Preset::ColorMixBurn, Preset::ColorMixBurn_Desc, ARTISTIC,
                      [](ColorMixBurn& e) { e.strength = 1.0; });
    add<ColorSelect>(Preset::ColorSelectRed, Preset::ColorSelectRed_Desc, ARTISTIC, [](ColorSelect& e) {
        e.color = 0x00FF0000u;
        e.hueTolerance = 60;
        e.harshness = 0;
        e.transparency = 0;
    });
    add<ColorSelect>(Preset::ColorSelectGreen, Preset::ColorSelectGreen_Desc, ARTISTIC, [](ColorSelect& e) {
        e.color = 0x0000FF00u;
        e.hueTolerance = 60;
        e.harshness = 0;
        e.transparency = 0;
    });
    add<ColorSelect>(Preset::ColorSelectBlue, Preset::ColorSelectBlue_Desc, ARTISTIC, [](ColorSelect& e) {
        e.color = 0x000000FFu;
        e.hueTolerance = 60;
        e.harshness = 0;
        e.transparency = 0;
    });
    add<ColorMixExchange>(Preset::ColorMixExchangeRed, Preset::ColorMixExchangeRed_Desc, ARTISTIC,
                          [](ColorMixExchange& e) { e.color = 0x00FF0000u; });
    add<ColorMixExchange>(Preset::ColorMixExchangeGreen, Preset::ColorMixExchangeGreen_Desc, ARTISTIC,
                          [](ColorMixExchange& e) { e.color = 0x0000FF00u; });
    add<ColorMixExchange>(Preset::ColorMixExchangeBlue, Preset::ColorMixExchangeBlue_Desc, ARTISTIC,
                          [](ColorMixExchange& e) { e.color = 0x000000FFu; });
    add<FixVertVideo>(Preset::FixVertVideo, Preset::FixVertVideo_Desc, ADJUST);
    disabled_ = nullptr;
}

void Registrator::registerAudioEffects() {
    PubSub::publish(EditorCollection::RegisterCategoriesRequest<Object>(EditorCollection::CollectionID::EFFECTS_AUDIO,
                                                                        {}, std::string()));
    addAudio<AudioRadio>(Preset::Radio, Preset::Radio_Desc, [](AudioRadio& e) {
        e.gainUp = 20;
        e.gainDown = 50;
        e.lBound = 200;
        e.rBound = 8000;
        e.crackleP = 8;
        e.noise = 0.05;
    });
    addAudio<AudioEcho>(Preset::Echo, Preset::Echo_Desc, [](AudioEcho& e) {
        e.Add(300, 0.5);
        e.Add(600, 0.2);
    });
    addAudio<AudioMuffle>(Preset::Muffle, Preset::Muffle_Desc, [](AudioMuffle& e) {
        e.gainUp = 10;
        e.gainDown = 50;
        e.mean = 500;
        e.dispersion = 3.0;
    });
    addAudio<AudioPhone>(Preset::Phone, Preset::Phone_Desc, [](AudioPhone& e) {
        e.gainUp = 20;
        e.gainDown = 50;
        e.lBound = 200;
        e.rBound = 8000;
    });
    addAudio<AudioPitch>(Preset::PitchVeryHigh, Preset::PitchVeryHigh_Desc, [](AudioPitch& e) { e.pitch = 0.67; });
    addAudio<AudioPitch>(Preset::PitchHigh, Preset::PitchHigh_Desc, [](AudioPitch& e) { e.pitch = 0.8; });
    addAudio<AudioPitch>(Preset::PitchLow, Preset::PitchLow_Desc, [](AudioPitch& e) { e.pitch = 1.25; });
    addAudio<AudioPitch>(Preset::PitchVeryLow, Preset::PitchVeryLow_Desc, [](AudioPitch& e) { e.pitch = 1.5; });
    addAudio<AudioRobot>(Preset::Robot, Preset::Robot_Desc, [](AudioRobot& e) {
        e.level = 1.0;
        e.pitch = 1.1;
    });
}

}  // namespace Effect
