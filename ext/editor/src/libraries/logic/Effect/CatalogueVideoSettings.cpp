#include "logic/Effect/CatalogueVideoSettings.h"

#include "logic/Effect/SettingsBuilders.h"

#include <interface/Effect/AddNoize.h>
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
#include <interface/Effect/Flip.h>
#include <interface/Effect/FlyingObjects.h>
#include <interface/Effect/GlassMosaic.h>
#include <interface/Effect/HalfTone.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/ImageHolder.h>
#include <interface/Effect/Invert.h>
#include <interface/Effect/LensFlare.h>
#include <interface/Effect/LightLeaks.h>
#include <interface/Effect/Mirror.h>
#include <interface/Effect/Mosaic.h>
#include <interface/Effect/MotionBlur.h>
#include <interface/Effect/OilPaint.h>
#include <interface/Effect/PopArt.h>
#include <interface/Effect/Posterize.h>
#include <interface/Effect/RetroArtefacts.h>
#include <interface/Effect/RetroColors.h>
#include <interface/Effect/SettingsConversions.h>
#include <interface/Effect/Sharpen.h>
#include <interface/Effect/Stripes.h>
#include <interface/Effect/TiltShift.h>
#include <interface/Effect/Twirl.h>
#include <interface/Effect/VHS.h>
#include <interface/Effect/Vertigo.h>
#include <interface/Effect/VignetteFilter.h>

#include <engine/effects/SettingsEffectAddNoize.h>
#include <engine/effects/SettingsEffectBlurGaussian.h>
#include <engine/effects/SettingsEffectBokehBlur.h>
#include <engine/effects/SettingsEffectCameraShake.h>
#include <engine/effects/SettingsEffectColorBrush.h>
#include <engine/effects/SettingsEffectColorFilter.h>
#include <engine/effects/SettingsEffectColorMixBurn.h>
#include <engine/effects/SettingsEffectColorMixExchange.h>
#include <engine/effects/SettingsEffectColorSelect.h>
#include <engine/effects/SettingsEffectDiffuse.h>
#include <engine/effects/SettingsEffectErosion.h>
#include <engine/effects/SettingsEffectFilmStrip.h>
#include <engine/effects/SettingsEffectFindEdges.h>
#include <engine/effects/SettingsEffectFishEye.h>
#include <engine/effects/SettingsEffectFlip.h>
#include <engine/effects/SettingsEffectFlyingObjects.h>
#include <engine/effects/SettingsEffectGlassMosaic.h>
#include <engine/effects/SettingsEffectHalfTone.h>
#include <engine/effects/SettingsEffectInvert.h>
#include <engine/effects/SettingsEffectLensFlare.h>
#include <engine/effects/SettingsEffectLightLeaks.h>
#include <engine/effects/SettingsEffectMirror.h>
#include <engine/effects/SettingsEffectMosaic.h>
#include <engine/effects/SettingsEffectMotionBlur.h>
#include <engine/effects/SettingsEffectOilPaint.h>
#include <engine/effects/SettingsEffectPopArt.h>
#include <engine/effects/SettingsEffectPosterize.h>
#include <engine/effects/SettingsEffectRetroArtefacts.h>
#include <engine/effects/SettingsEffectRetroColors.h>
#include <engine/effects/SettingsEffectSharpen.h>
#include <engine/effects/SettingsEffectStripes.h>
#include <engine/effects/SettingsEffectTiltShiftRMK.h>
#include <engine/effects/SettingsEffectTwirl.h>
#include <engine/effects/SettingsEffectVHS.h>
#include <engine/effects/SettingsEffectVertigo.h>
#include <engine/effects/SettingsEffectVignetteFilter.h>

#include <QString>

#include <array>
#include <cstdint>

namespace Effect {

namespace {

using namespace Korvel::Proc;
using Convert::Carried;
using Convert::SplitColour;

// A flying-objects preset: A, B and C are the start angle, the angle spread
// and the swing angle.
struct Flight {
    int count;
    double scale;
    std::int32_t startAngle;
    std::int32_t angleSpread;
    int direction;
    double speed;
    double rotation;
    double swing;
    std::int32_t swingAngle;
};

constexpr std::array<Flight, 16> kFlights = {{
    {60, 0.75, 270, 30, -90, 0.0625, 0, 0.15, 45},   // autumn
    {60, 0.87, 0, 30, 90, 0.0625, 0, 0, 45},         // balloons
    {60, 0.81, 0, 30, -90, 0.0625, 0, 0.65, 69},     // bunny
    {10, 0.75, 350, 10, 180, 0.05, 0, 0.1, 9},       // cupids
    {35, 0.87, 0, 30, -90, 0.15, 0, 0.3, 60},        // gifts
    {15, 1.5, 0, 30, 128, 0.0375, 0, 0, 45},         // halloween
    {50, 0.58, 0, 30, 100, 0.15, 0, 0.55, 80},       // hearts
    {21, 0.52, 11, 30, 80, 0.025, 0, 0.1, 11},       // love letter
    {25, 1.15, 31, 10, 190, 0.25, 0, 0, 1},          // paper planes
    {30, 0.92, 0, 15, 90, 0.0625, 0, 0, 45},         // rainy day
    {64, 0.69, 0, 15, -90, 0.025, 0.1, 0, 1},        // roses
    {200, 0.29, 0, 15, -90, 0.025, 0.1, 0, 1},       // sakura
    {120, 0.35, 0, 15, 100, 0.1, 1.0, 0, 45},        // stars
    {14, 1.27, 0, 15, 90, 0.0375, 0, 0, 45},         // up
    {113, 0.4, 0, 45, -90, 0.0375, 0, 0.25, 60},     // winter 1
    {83, 0.4, 0, 45, 200, 0.025, 0.25, 0, 45},       // winter 2
}};

// Pop-art presets: tiles, levels, saturation, contrast, hue step, hue start.
struct Tiling {
    int tiles;
    int levels;
    double saturation;
    double contrast;
    double hueStep;
    double hueStart;
};

constexpr std::array<Tiling, 4> kTilings = {{
    {2, 15, 0.7, 0.96, 0.1, 0.1875},
    {3, 15, 0.7, 0.49, 0.1, 0.2111},
    {4, 15, 0.7, 0.1, 0.1, 0.1843},
    {5, 15, 0.7, 0.17, 0.1, 0.1341},
}};

// Vignette presets: shape, fit, invert, colour r, g, b, a, then centre x, y,
// radius and softness.
struct Shade {
    std::int32_t shape;
    std::int32_t fit;
    std::int32_t invert;
    std::uint8_t r, g, b, a;
    double centerX, centerY, radius, softness;
};

constexpr std::array<Shade, 9> kShades = {{
    {0, 1, 0, 0, 0, 0, 100, 0.5, 0.5, 0.45, 0.5},
    {0, 1, 0, 0, 0, 0, 200, 0.5, 0.5, 0.35, 0.5},
    {3, 0, 0, 255, 128, 128, 100, 0.5, 0.5, 0.45, 0.5},
    {0, 1, 0, 255, 255, 255, 200, 0.5, 0.5, 0.45, 0.55},
    {3, 1, 0, 0, 0, 0, 255, 0.5, 0.5, 0.45, 0.5},
    {4, 1, 1, 0, 0, 0, 100, 0.5, 0.5, 0.5, 0.6},
    {4, 1, 1, 0, 0, 0, 255, 0.5, 0.5, 0.4, 0.65},
    {5, 1, 0, 0, 0, 0, 200, 0.5, 0.5, 0.35, 0.5},
    {5, 1, 0, 0, 0, 0, 100, 0.5, 0.5, 0.35, 0.5},
}};

// The row of `preset` in `table`, or null.
template <class T, std::size_t N>
const T* presetOf(const std::array<T, N>& table, int preset) {
    return preset >= 0 && static_cast<std::size_t>(preset) < N ? &table[preset] : nullptr;
}

// Lens-flare presets as the effect numbers them, to the engine's 1 to 5;
// any other number is no flare, 0.
int flareOf(int presets) {
    switch (presets) {
    case 1:
    case 2:
    case 3:
        return presets;
    case 6:
        return 4;
    case 7:
        return 5;
    default:
        return 0;
    }
}

}  // namespace

void AddCatalogueVideoSettings(SettingsBuilders& builders, const QString& flyingObjectsFolder,
                               const QString& blurMasksFolder) {
    const auto add = [&builders](const std::string& id, SettingsBuilders::Make make) {
        builders.add(id, ImplNames::OGL, std::move(make));
    };

    add(Id::Sharpen, from<Sharpen, SettingsEffectSharpen>([](const Sharpen& e, auto& s) { s.level = e.level; }));
    add(Id::RetroArtefacts,
        from<RetroArtefacts, SettingsEffectRetroArtefacts>([](const RetroArtefacts& e, auto& s) {
            s.shake = e.shake;
            s.vignetting = e.vignetting;
            s.grain = static_cast<std::int32_t>(e.grain.value());
            s.scratches = static_cast<std::int32_t>(e.scratches.value());
            s.rollerTrack = static_cast<std::int32_t>(e.rollerTrack.value());
        }));
    add(Id::RetroColors, from<RetroColors, SettingsEffectRetroColors>(
                             [](const RetroColors& e, auto& s) { s.type = Carried(e.type, 0, 3, s.type); }));
    add(Id::Flip, from<Flip, SettingsEffectFlip>([](const Flip& e, auto& s) {
            s.horizontal = e.horizontal;
            s.vertical = e.vertical;
        }));
    add(Id::Mirror, from<Mirror, SettingsEffectMirror>([](const Mirror& e, auto& s) {
            s.vertical = Carried(e.vertical, 0, 2, s.vertical);
            s.horizontal = Carried(e.horizontal, 0, 2, s.horizontal);
        }));
    add(Id::Blur, from<Blur, SettingsEffectBlurGaussian>([](const Blur& e, auto& s) { s.SetScale(e.scale); }));
    add(Id::CameraShake, from<CameraShake, SettingsEffectCameraShake>([](const CameraShake& e, auto& s) {
            s.SetSettings(e.shuft_x, e.shuft_y, e.rotate, e.frequency, e.persistence);
        }));
    add(Id::AddNoize, from<AddNoize, SettingsEffectAddNoize>([](const AddNoize& e, auto& s) {
            s.type = Carried(e.type, 0, 1, s.type);
            s.SetLevel(e.level);
        }));
    add(Id::Invert, from<Invert, SettingsEffectInvert>([](const Invert&, auto&) {}));
    add(Id::Twirl, from<Twirl, SettingsEffectTwirl>([](const Twirl& e, auto& s) {
            s.SetParams(e.startRotate, e.speedRotate, e.startTwirl, e.speedTwirl);
        }));
    add(Id::Vertigo,
        from<Vertigo, SettingsEffectVertigo>([](const Vertigo& e, auto& s) { s.SetParams(e.scale, e.speed); }));
    add(Id::VHS, from<VHS, SettingsEffectVHS>(
                     [](const VHS& e, auto& s) { s.SetParams(e.speed, e.shift, e.smoothness, e.relief); }));
    add(Id::Stripes, from<Stripes, SettingsEffectStripes>([](const Stripes& e, auto& s) {
            s.SetCount(e.count);
            s.SetDeep(e.deep);
        }));
    add(Id::Mosaic, from<Mosaic, SettingsEffectMosaic>([](const Mosaic& e, auto& s) {
            s.type = Carried(e.type, 0, 1, s.type);
            s.amountHor = e.amountHor;
            s.amountVer = e.amountVer;
        }));
    add(Id::Posterize, from<Posterize, SettingsEffectPosterize>(
                           [](const Posterize& e, auto& s) { s.SetColorsNumber(e.colorsNumber); }));
    add(Id::FindEdges, from<FindEdges, SettingsEffectFindEdges>([](const FindEdges& e, auto& s) {
            const int type = e.type;
            if (type == 0 || type == 1)
                s.SetParams(static_cast<SettingsEffectFindEdges::Type>(type), e.blend, e.sensibility);
        }));
    add(Id::OilPaint, from<OilPaint, SettingsEffectOilPaint>([](const OilPaint& e, auto& s) { s.radius = e.radius; }));
    add(Id::GlassMosaic, from<GlassMosaic, SettingsEffectGlassMosaic>([](const GlassMosaic& e, auto& s) {
            s.SetParams(e.angle, e.curve, e.repeatsh, e.repeatsv);
        }));
    add(Id::Erosion, from<Erosion, SettingsEffectErosion>([](const Erosion& e, auto& s) {
            const int type = e.type;
            if (type == 0 || type == 1)
                s.SetParams(e.radius, static_cast<SettingsEffectErosion::Types>(type));
        }));
    add(Id::Diffuse,
        from<Diffuse, SettingsEffectDiffuse>([](const Diffuse& e, auto& s) { s.SetParams(e.level, e.prob); }));
    add(Id::TiltShift, from<TiltShift, SettingsEffectTiltShiftRMK>([](const TiltShift& e, auto& s) {
            s.SetParams(e.smns, e.brns);
            s.SetUpperLine(e.a1, e.b1, e.c1);
            s.SetLowerLine(e.a2, e.b2, e.c2);
        }));
    add(Id::FishEye,
        from<FishEye, SettingsEffectFishEye>([](const FishEye& e, auto& s) { s.SetDeviation(e.deviation); }));
    add(Id::ColorBrush, from<ColorBrush, SettingsEffectColorBrush>([](const ColorBrush& e, auto& s) {
            s.angle = e.angle;
            s.size = e.size;
            s.rough = e.rough;
            s.pType = Carried(e.pType, 0, 1, s.pType);
        }));
    add(Id::FilmStrip, from<FilmStrip, SettingsEffectFilmStrip>([](const FilmStrip& e, auto& s) {
            const int type = e.type;
            if (type >= 0 && type <= 2)
                s.SetType(static_cast<SettingsEffectFilmStrip::Type>(type + 1));
        }));
    add(Id::ColorFilter, from<ColorFilter, SettingsEffectColorFilter>(
                             [](const ColorFilter& e, auto& s) { s.preset = Carried(e.preset, 0, 35, s.preset); }));
    add(Id::ColorMixBurn, from<ColorMixBurn, SettingsEffectColorMixBurn>(
                              [](const ColorMixBurn& e, auto& s) { s.SetStrength(e.strength); }));
    add(Id::ColorSelect, from<ColorSelect, SettingsEffectColorSelect>([](const ColorSelect& e, auto& s) {
            Convert::SetKeyColour(s, e.hueTolerance, e.noiseLevel, e.harshness, e.transparency, e.color);
        }));
    add(Id::ColorMixExchange, from<ColorMixExchange, SettingsEffectColorMixExchange>(
                                  [](const ColorMixExchange& e, auto& s) { s.color = SplitColour(e.color); }));
    add(Id::MotionBlur,
        from<MotionBlur, SettingsEffectMotionBlur>([](const MotionBlur& e, auto& s) { s.SetScale(e.scale); }));
    add(Id::HalfTone, from<HalfTone, SettingsEffectHalfTone>([](const HalfTone& e, auto& s) {
            s.background = SplitColour(e.bkgnd);
            s.dot = SplitColour(e.dtclr);
            s.SetParam(((e.dtclr >> 24) & 0xFFu) / 255.0, e.threshold, e.scale, e.angle);
        }));
    add(Id::LensFlare, from<LensFlare, SettingsEffectLensFlare>(
                           [](const LensFlare& e, auto& s) { s.preset = flareOf(e.Presets); }));
    add(Id::LightLeaks, from<LightLeaks, SettingsEffectLightLeaks>(
                            [](const LightLeaks& e, auto& s) { s.preset = Carried(e.Presets, 0, 15, s.preset); }));
    add(Id::FlyingObjects, from<FlyingObjects, SettingsEffectFlyingObjects>(
                               [flyingObjectsFolder](const FlyingObjects& e, auto& s,
                                                     const Korvel::Conf::FrameInfo& frame) {
                                   s.SetImage(ImageHolder::Instance().GetHandler(
                                       FlyingObjectsImagePath(flyingObjectsFolder, e.preset)));
                                   s.frameInfo = frame;
                                   const Flight* flight = presetOf(kFlights, e.preset);
                                   if (!flight)
                                       return false;
                                   s.SetObjectsCount(flight->count);
                                   s.SetScale(flight->scale);
                                   s.startAngle = flight->startAngle;
                                   s.angleSpread = flight->angleSpread;
                                   s.SetMoveDirection(flight->direction);
                                   s.SetMoveSpeed(flight->speed);
                                   s.SetRotationSpeed(flight->rotation);
                                   s.SetSwingRotationSpeed(flight->swing);
                                   s.swingAngle = flight->swingAngle;
                                   return true;
                               }));
    add(Id::BokehBlur, from<BokehBlur, SettingsEffectBokehBlur>(
                           [blurMasksFolder](const BokehBlur& e, auto& s, const Korvel::Conf::FrameInfo&) {
                               s.SetImage(ImageHolder::Instance().GetHandler(
                                   BokehBlurImagePath(blurMasksFolder, e.preset)));
                               if (e.preset < 0 || e.preset > 8)
                                   return false;
                               s.SetParams(0.045, 5.0, 0.575);
                               return true;
                           }));
    add(Id::PopArt, from<PopArt, SettingsEffectPopArt>([](const PopArt& e, auto& s) {
            if (const Tiling* t = presetOf(kTilings, e.preset))
                s.SetParams(t->tiles, t->levels, t->saturation, t->contrast, t->hueStep, t->hueStart);
        }));
    add(Id::VignetteFilter, from<VignetteFilter, SettingsEffectVignetteFilter>([](const VignetteFilter& e, auto& s) {
            if (const Shade* v = presetOf(kShades, e.preset)) {
                s.shape = v->shape;
                s.fit = v->fit;
                s.invert = v->invert;
                s.color = Color(v->r, v->g, v->b, v->a);
                s.SetParams(v->centerX, v->centerY, v->radius, v->softness);
            }
        }));
}

}  // namespace Effect
