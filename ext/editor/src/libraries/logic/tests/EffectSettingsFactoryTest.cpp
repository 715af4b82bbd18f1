#include "ClipChainSupport.h"

#include <logic/Effect/SettingsFactory.h>
#include <logic/Effect/SettingsRequester.h>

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

#include <QImage>
#include <QTemporaryDir>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Korvel::Proc;

const Korvel::Conf::FrameInfo kFrame{64, 48, 1, 1};

// A folder of stock pictures, ending in a slash, that holds 8x6 PNGs of two
// flying-objects presets (3 and 14) and none of the bokeh masks.
const QString& stockFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (const char* name : {"cupid2.png", "snowflake3.png"})
            picture.save(dir.filePath(name), "PNG");
        return dir.path() + "/";
    }();
    return folder;
}

// One effect kind: the effect, set away from its defaults, and what its
// settings must hold.
struct Case {
    std::string name;
    std::function<std::unique_ptr<Effect::Object>()> effect;
    std::string classId;
    std::function<void(const Settings&)> check;
};

// A case for effect E, changed by `set`, whose settings S pass `check`.
template <class E, class S>
Case kind(std::string name, std::function<void(E&)> set, std::function<void(const S&)> check) {
    return {std::move(name),
            [set] {
                auto effect = std::make_unique<E>();
                set(*effect);
                return std::unique_ptr<Effect::Object>(std::move(effect));
            },
            S::CLASS_ID,
            [check](const Settings& settings) { check(dynamic_cast<const S&>(settings)); }};
}

std::vector<Case> cases() {
    return {
        kind<Effect::Sharpen, SettingsEffectSharpen>(
            "Sharpen", [](auto& e) { e.level = 0.8; }, [](const auto& s) { EXPECT_DOUBLE_EQ(s.level, 0.8); }),
        kind<Effect::RetroArtefacts, SettingsEffectRetroArtefacts>(
            "RetroArtefacts",
            [](auto& e) {
                e.shake = true;
                e.grain = 7u;
                e.scratches = 8u;
                e.rollerTrack = 9u;
            },
            [](const auto& s) {
                EXPECT_TRUE(s.shake);
                EXPECT_FALSE(s.vignetting);
                EXPECT_EQ(s.grain, 7);
                EXPECT_EQ(s.scratches, 8);
                EXPECT_EQ(s.rollerTrack, 9);
            }),
        kind<Effect::RetroColors, SettingsEffectRetroColors>(
            "RetroColors", [](auto& e) { e.type = 3; }, [](const auto& s) { EXPECT_EQ(s.type, 3); }),
        // The engine takes the flags in the other order.
        kind<Effect::Flip, SettingsEffectFlip>(
            "Flip", [](auto& e) { e.vertical = true; },
            [](const auto& s) {
                EXPECT_FALSE(s.horizontal);
                EXPECT_TRUE(s.vertical);
            }),
        kind<Effect::Mirror, SettingsEffectMirror>(
            "Mirror",
            [](auto& e) {
                e.vertical = 1;
                e.horizontal = 0;
            },
            [](const auto& s) {
                EXPECT_EQ(s.vertical, 1);
                EXPECT_EQ(s.horizontal, 0);
            }),
        kind<Effect::Blur, SettingsEffectBlurGaussian>(
            "Blur", [](auto& e) { e.scale = 0.3; }, [](const auto& s) { EXPECT_DOUBLE_EQ(s.scale, 0.3); }),
        kind<Effect::CameraShake, SettingsEffectCameraShake>(
            "CameraShake",
            [](auto& e) {
                e.shuft_x = 0.1;
                e.shuft_y = 0.2;
                e.rotate = 0.3;
                e.frequency = 0.4;
                e.persistence = 0.5;
            },
            [](const auto& s) {
                EXPECT_DOUBLE_EQ(s.shiftX, 0.1);
                EXPECT_DOUBLE_EQ(s.shiftY, 0.2);
                EXPECT_DOUBLE_EQ(s.rotate, 0.3);
                EXPECT_DOUBLE_EQ(s.frequency, 0.4);
                EXPECT_DOUBLE_EQ(s.persistence, 0.5);
            }),
        kind<Effect::AddNoize, SettingsEffectAddNoize>(
            "AddNoize",
            [](auto& e) {
                e.type = 0;
                e.level = 0.6;
            },
            [](const auto& s) {
                EXPECT_EQ(s.type, 0);
                EXPECT_DOUBLE_EQ(s.level, 0.6);
            }),
        kind<Effect::Invert, SettingsEffectInvert>("Invert", [](auto&) {}, [](const auto&) {}),
        kind<Effect::Twirl, SettingsEffectTwirl>(
            "Twirl",
            [](auto& e) {
                e.startRotate = -0.5;
                e.speedRotate = 0.6;
                e.startTwirl = 0.7;
                e.speedTwirl = -0.8;
            },
            [](const auto& s) {
                EXPECT_DOUBLE_EQ(s.startRotate, -0.5);
                EXPECT_DOUBLE_EQ(s.speedRotate, 0.6);
                EXPECT_DOUBLE_EQ(s.startTwirl, 0.7);
                EXPECT_DOUBLE_EQ(s.speedTwirl, -0.8);
            }),
        kind<Effect::Vertigo, SettingsEffectVertigo>(
            "Vertigo",
            [](auto& e) {
                e.scale = 0.3;
                e.speed = 0.4;
            },
            [](const auto& s) {
                EXPECT_DOUBLE_EQ(s.scale, 0.3);
                EXPECT_DOUBLE_EQ(s.speed, 0.4);
            }),
        kind<Effect::VHS, SettingsEffectVHS>(
            "VHS",
            [](auto& e) {
                e.speed = 0.1;
                e.shift = 0.2;
                e.smoothness = 0.3;
                e.relief = 0.4;
            },
            [](const auto& s) {
                EXPECT_DOUBLE_EQ(s.speed, 0.1);
                EXPECT_DOUBLE_EQ(s.shift, 0.2);
                EXPECT_DOUBLE_EQ(s.smoothness, 0.3);
                EXPECT_DOUBLE_EQ(s.relief, 0.4);
            }),
        kind<Effect::Stripes, SettingsEffectStripes>(
            "Stripes",
            [](auto& e) {
                e.count = 77;
                e.deep = 0.5;
            },
            [](const auto& s) {
                EXPECT_EQ(s.count, 77);
                EXPECT_DOUBLE_EQ(s.deep, 0.5);
            }),
        // The effect keeps the vertical amount first, the engine the horizontal.
        kind<Effect::Mosaic, SettingsEffectMosaic>(
            "Mosaic",
            [](auto& e) {
                e.type = 1;
                e.amountVer = 3;
                e.amountHor = 12;
            },
            [](const auto& s) {
                EXPECT_EQ(s.type, 1);
                EXPECT_EQ(s.amountHor, 12);
                EXPECT_EQ(s.amountVer, 3);
            }),
        kind<Effect::Posterize, SettingsEffectPosterize>(
            "Posterize", [](auto& e) { e.colorsNumber = 9; },
            [](const auto& s) {
                EXPECT_EQ(s.colorsNumber, 9);
                EXPECT_FALSE(s.grey);
                EXPECT_EQ(s.seed, -1);
            }),
        kind<Effect::FindEdges, SettingsEffectFindEdges>(
            "FindEdges",
            [](auto& e) {
                e.type = 1;
                e.blend = 0.25;
                e.sensibility = 4.0;
            },
            [](const auto& s) {
                EXPECT_EQ(s.type, SettingsEffectFindEdges::DARK_ON_LIGHT);
                EXPECT_DOUBLE_EQ(s.blend, 0.25);
                EXPECT_DOUBLE_EQ(s.sensibility, 4.0);
            }),
        kind<Effect::OilPaint, SettingsEffectOilPaint>(
            "OilPaint", [](auto& e) { e.radius = 17; }, [](const auto& s) { EXPECT_EQ(s.radius, 17); }),
        kind<Effect::GlassMosaic, SettingsEffectGlassMosaic>(
            "GlassMosaic",
            [](auto& e) {
                e.angle = -0.2;
                e.curve = 0.3;
                e.repeatsh = 0.4;
                e.repeatsv = 0.5;
            },
            [](const auto& s) {
                EXPECT_DOUBLE_EQ(s.angle, -0.2);
                EXPECT_DOUBLE_EQ(s.curve, 0.3);
                EXPECT_DOUBLE_EQ(s.repeatsH, 0.4);
                EXPECT_DOUBLE_EQ(s.repeatsV, 0.5);
            }),
        kind<Effect::Erosion, SettingsEffectErosion>(
            "Erosion",
            [](auto& e) {
                e.type = 1;
                e.radius = 0.3;
            },
            [](const auto& s) {
                EXPECT_EQ(s.type, SettingsEffectErosion::DILATION);
                EXPECT_DOUBLE_EQ(s.radius, 0.3);
            }),
        kind<Effect::Diffuse, SettingsEffectDiffuse>(
            "Diffuse",
            [](auto& e) {
                e.level = 0.4;
                e.prob = 0.6;
            },
            [](const auto& s) {
                EXPECT_DOUBLE_EQ(s.level, 0.4);
                EXPECT_DOUBLE_EQ(s.prob, 0.6);
            }),
        kind<Effect::TiltShift, SettingsEffectTiltShiftRMK>(
            "TiltShift",
            [](auto& e) {
                e.smns = 0.3;
                e.brns = 0.04;
                e.a1 = 1.0;
                e.b1 = 2.0;
                e.c1 = 3.0;
                e.a2 = 4.0;
                e.b2 = 5.0;
                e.c2 = 6.0;
            },
            [](const auto& s) {
                EXPECT_DOUBLE_EQ(s.saturation, 0.3);
                EXPECT_DOUBLE_EQ(s.blur, 0.04);
                EXPECT_DOUBLE_EQ(s.upperA, 1.0);
                EXPECT_DOUBLE_EQ(s.upperB, 2.0);
                EXPECT_DOUBLE_EQ(s.upperC, 3.0);
                EXPECT_DOUBLE_EQ(s.lowerA, 4.0);
                EXPECT_DOUBLE_EQ(s.lowerB, 5.0);
                EXPECT_DOUBLE_EQ(s.lowerC, 6.0);
            }),
        kind<Effect::FishEye, SettingsEffectFishEye>(
            "FishEye", [](auto& e) { e.deviation = 0.5; },
            [](const auto& s) { EXPECT_DOUBLE_EQ(s.deviation, 0.5); }),
        kind<Effect::ColorBrush, SettingsEffectColorBrush>(
            "ColorBrush",
            [](auto& e) {
                e.angle = -30;
                e.size = 20;
                e.rough = 40;
                e.pType = 1;
            },
            [](const auto& s) {
                EXPECT_EQ(s.angle, -30);
                EXPECT_EQ(s.size, 20);
                EXPECT_EQ(s.rough, 40);
                EXPECT_EQ(s.pType, 1);
            }),
        // The engine counts the strip types from 1.
        kind<Effect::FilmStrip, SettingsEffectFilmStrip>(
            "FilmStrip", [](auto& e) { e.type = 2; },
            [](const auto& s) { EXPECT_EQ(s.type, SettingsEffectFilmStrip::SLIDE); }),
        kind<Effect::ColorFilter, SettingsEffectColorFilter>(
            "ColorFilter", [](auto& e) { e.preset = 35; }, [](const auto& s) { EXPECT_EQ(s.preset, 35); }),
        kind<Effect::ColorMixBurn, SettingsEffectColorMixBurn>(
            "ColorMixBurn", [](auto& e) { e.strength = 0.4; },
            [](const auto& s) { EXPECT_DOUBLE_EQ(s.strength, 0.4); }),
        kind<Effect::ColorSelect, SettingsEffectColorSelect>(
            "ColorSelect",
            [](auto& e) {
                e.hueTolerance = 30;
                e.noiseLevel = 64;
                e.harshness = 3;
                e.transparency = 50;
                e.color = 0x80102030u;
            },
            [](const auto& s) {
                EXPECT_EQ(s.hueTolerance, 30);
                EXPECT_DOUBLE_EQ(s.noiseLevel, 0.25);
                EXPECT_DOUBLE_EQ(s.harshness, 0.03);
                EXPECT_DOUBLE_EQ(s.transparency, 0.5);
                EXPECT_EQ(s.red, 0x10);
                EXPECT_EQ(s.green, 0x20);
                EXPECT_EQ(s.blue, 0x30);
            }),
        // The effect's alpha is not carried.
        kind<Effect::ColorMixExchange, SettingsEffectColorMixExchange>(
            "ColorMixExchange", [](auto& e) { e.color = 0xFF112233u; },
            [](const auto& s) {
                EXPECT_EQ(s.color.red, 0x11);
                EXPECT_EQ(s.color.green, 0x22);
                EXPECT_EQ(s.color.blue, 0x33);
                EXPECT_EQ(s.color.alpha, 0);
            }),
        kind<Effect::MotionBlur, SettingsEffectMotionBlur>(
            "MotionBlur", [](auto& e) { e.scale = 0.7; }, [](const auto& s) { EXPECT_DOUBLE_EQ(s.scale, 0.7); }),
        // The dot's alpha becomes the opacity.
        kind<Effect::HalfTone, SettingsEffectHalfTone>(
            "HalfTone",
            [](auto& e) {
                e.bkgnd = 0xFF0000FFu;
                e.dtclr = 0x80FF0000u;
                e.threshold = 0.3;
                e.scale = 0.01;
                e.angle = 60;
            },
            [](const auto& s) {
                EXPECT_EQ(s.background.blue, 255);
                EXPECT_EQ(s.background.alpha, 0);
                EXPECT_EQ(s.dot.red, 255);
                EXPECT_EQ(s.dot.green, 0);
                EXPECT_EQ(s.dot.alpha, 0);
                EXPECT_DOUBLE_EQ(s.opacity, 128 / 255.0);
                EXPECT_DOUBLE_EQ(s.threshold, 0.3);
                EXPECT_DOUBLE_EQ(s.scale, 0.01);
                EXPECT_EQ(s.angle, 60);
            }),
        kind<Effect::LensFlare, SettingsEffectLensFlare>(
            "LensFlare", [](auto& e) { e.Presets = 6; }, [](const auto& s) { EXPECT_EQ(s.preset, 4); }),
        kind<Effect::LightLeaks, SettingsEffectLightLeaks>(
            "LightLeaks", [](auto& e) { e.Presets = 15; }, [](const auto& s) { EXPECT_EQ(s.preset, 15); }),
        kind<Effect::FlyingObjects, SettingsEffectFlyingObjects>(
            "FlyingObjects", [](auto& e) { e.preset = 3; },
            [](const auto& s) {
                ASSERT_TRUE(s.image);
                EXPECT_EQ(s.image->width, 8) << "the preset's picture";
                EXPECT_EQ(s.image->height, 6);
                EXPECT_EQ(s.frameInfo.width, kFrame.width);
                EXPECT_EQ(s.frameInfo.height, kFrame.height);
                EXPECT_EQ(s.count, 10);
                EXPECT_DOUBLE_EQ(s.scale, 0.75);
                EXPECT_EQ(s.startAngle, 350);
                EXPECT_EQ(s.angleSpread, 10);
                EXPECT_EQ(s.direction, 180);
                EXPECT_DOUBLE_EQ(s.speed, 0.05);
                EXPECT_DOUBLE_EQ(s.rotation, 0);
                EXPECT_DOUBLE_EQ(s.swing, 0.1);
                EXPECT_EQ(s.swingAngle, 9);
            }),
        kind<Effect::BokehBlur, SettingsEffectBokehBlur>(
            "BokehBlur", [](auto& e) { e.preset = 7; },
            [](const auto& s) {
                ASSERT_TRUE(s.image);
                EXPECT_EQ(s.image->width, 0) << "a missing picture is an empty one";
                EXPECT_DOUBLE_EQ(s.radius, 0.045);
                EXPECT_DOUBLE_EQ(s.gain, 5.0);
                EXPECT_DOUBLE_EQ(s.threshold, 0.575);
            }),
        kind<Effect::PopArt, SettingsEffectPopArt>(
            "PopArt", [](auto& e) { e.preset = 1; },
            [](const auto& s) {
                EXPECT_EQ(s.tiles, 3);
                EXPECT_EQ(s.levels, 15);
                EXPECT_DOUBLE_EQ(s.saturation, 0.7);
                EXPECT_DOUBLE_EQ(s.contrast, 0.49);
                EXPECT_DOUBLE_EQ(s.hueStep, 0.1);
                EXPECT_DOUBLE_EQ(s.hueStart, 0.2111);
                EXPECT_EQ(s.border, 2);
            }),
        kind<Effect::VignetteFilter, SettingsEffectVignetteFilter>(
            "VignetteFilter", [](auto& e) { e.preset = 2; },
            [](const auto& s) {
                EXPECT_EQ(s.shape, 3);
                EXPECT_EQ(s.fit, 0);
                EXPECT_EQ(s.invert, 0);
                EXPECT_EQ(s.color.red, 255);
                EXPECT_EQ(s.color.green, 128);
                EXPECT_EQ(s.color.blue, 128);
                EXPECT_EQ(s.color.alpha, 100);
                EXPECT_DOUBLE_EQ(s.radius, 0.45);
                EXPECT_DOUBLE_EQ(s.softness, 0.5);
            }),
    };
}

class EffectSettingsFactoryKinds : public ::testing::TestWithParam<Case> {};

TEST_P(EffectSettingsFactoryKinds, AnswersSettingsOfTheKindWithTheEffectsValues) {
    const Effect::SettingsFactory factory(stockFolder(), stockFolder());
    const Case& c = GetParam();
    const std::unique_ptr<Effect::Object> effect = c.effect();
    const Effect::SettingsRequester requester(effect.get(), kFrame);
    ASSERT_NE(requester.settings(), nullptr);
    EXPECT_STREQ(requester.settings()->GetClassId(), c.classId.c_str());
    EXPECT_EQ(requester.implementation(), ImplNames::OGL);
    c.check(*requester.settings());
}

INSTANTIATE_TEST_SUITE_P(CatalogueVideo, EffectSettingsFactoryKinds, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// Collects the warnings that glog receives while it lives.
class Warnings : public google::LogSink {
public:
    Warnings() { google::AddLogSink(this); }
    ~Warnings() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override {
        if (severity == google::GLOG_WARNING)
            lines.emplace_back(message, length);
    }

    std::vector<std::string> lines;
};

TEST(EffectSettingsFactory, EffectCarryingTheIdOfAnotherKindGetsNoSettingsAndIsLogged) {
    const Effect::SettingsFactory factory(stockFolder(), stockFolder());
    Effect::Sharpen sharpen;
    sharpen.id = Effect::Id::Blur;
    Warnings warnings;
    const Effect::SettingsRequester requester(&sharpen, kFrame);
    EXPECT_EQ(requester.settings(), nullptr);
    EXPECT_EQ(requester.implementation(), "");
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("Effect::Sharpen"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find(Effect::Id::Blur), std::string::npos) << warnings.lines[0];
}

TEST(EffectSettingsFactory, UnknownIdsGetNoSettings) {
    const Effect::SettingsFactory factory(stockFolder(), stockFolder());
    for (const std::string& id : {std::string(), Effect::Id::Unknown, Effect::Id::ColorMixField,
                                  std::string("not-a-guid")}) {
        Effect::Invert effect;
        effect.id = id;
        const Effect::SettingsRequester requester(&effect, kFrame);
        EXPECT_EQ(requester.settings(), nullptr) << id;
        EXPECT_EQ(requester.implementation(), "") << id;
    }
}

TEST(EffectSettingsFactory, FlyingObjectsOfOnePresetShareOneImage) {
    const Effect::SettingsFactory factory(stockFolder(), stockFolder());
    Effect::FlyingObjects first;
    Effect::FlyingObjects second;
    first.preset = 14;
    second.preset = 14;
    const Effect::SettingsRequester one(&first, kFrame);
    const Effect::SettingsRequester two(&second, kFrame);
    const auto& a = dynamic_cast<const SettingsEffectFlyingObjects&>(*one.settings());
    const auto& b = dynamic_cast<const SettingsEffectFlyingObjects&>(*two.settings());
    ASSERT_TRUE(a.image);
    EXPECT_EQ(a.image.get(), b.image.get());
    EXPECT_EQ(a.count, 113);
}

// Answers stay with the effect asked about: each requester gets the
// settings of its own effect.
TEST(EffectSettingsFactory, AnswersOnlyTheRequestingEffect) {
    const Effect::SettingsFactory factory(stockFolder(), stockFolder());
    Effect::Sharpen sharpen;
    sharpen.level = 0.9;
    const Effect::SettingsRequester waiting(&sharpen, kFrame);
    Effect::Blur blur;
    const Effect::SettingsRequester other(&blur, kFrame);
    EXPECT_STREQ(waiting.settings()->GetClassId(), SettingsEffectSharpen::CLASS_ID);
    EXPECT_DOUBLE_EQ(dynamic_cast<const SettingsEffectSharpen&>(*waiting.settings()).level, 0.9);
    EXPECT_STREQ(other.settings()->GetClassId(), SettingsEffectBlurGaussian::CLASS_ID);
}

TEST(EffectSettingsFactory, TwoRequestersOfOneEffectEachOwnTheirSettings) {
    const Effect::SettingsFactory factory(stockFolder(), stockFolder());
    Effect::Sharpen sharpen;
    const Effect::SettingsRequester first(&sharpen, kFrame);
    const Korvel::Proc::Settings* before = first.settings();
    ASSERT_TRUE(before);
    {
        const Effect::SettingsRequester second(&sharpen, kFrame);
        ASSERT_TRUE(second.settings());
        EXPECT_NE(second.settings(), before);
    }
    EXPECT_EQ(first.settings(), before);
    EXPECT_STREQ(first.settings()->GetClassId(), SettingsEffectSharpen::CLASS_ID);
}

// A clip's effect reaches the picture: the clip's stream is built with
// the settings the factory answers, and an inverted gray comes out as its
// complement; an effect of the wrong class is left out of the same chain.
TEST(EffectSettingsFactory, ClipEffectChangesTheBuiltPicture) {
    const Effect::SettingsFactory factory(stockFolder(), stockFolder());
    // The middle gray of the first frame of a still gray 200 clip with `effects`.
    const auto middleGray = [](std::deque<const Effect::Object*> effects) {
        const QImage picture = ClipTest::firstPictureOf(ClipTest::grayStill(), std::move(effects), kFrame);
        return picture.isNull() ? -1 : qRed(picture.pixel(picture.width() / 2, picture.height() / 2));
    };

    EXPECT_NEAR(middleGray({}), 200, 2);
    Effect::Invert invert;
    EXPECT_NEAR(middleGray({&invert}), 55, 2);
    Effect::Sharpen mislabelled;
    mislabelled.id = Effect::Id::Invert;
    EXPECT_NEAR(middleGray({&mislabelled}), 200, 2) << "the stream is built without the effect";
}

}  // namespace
