#include <interface/Effect/AutoEnhance.h>
#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Cutaway.h>
#include <interface/Effect/FixVertVideo.h>
#include <interface/Effect/FrameConceal.h>
#include <interface/Effect/FrameHighlight.h>
#include <interface/Effect/ManualEnhance.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/MaskHighlight.h>
#include <interface/Effect/Opacity.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Effect/SideBySide.h>
#include <interface/Effect/ToolSettingsBuilders.h>
#include <interface/Effect/Transpose.h>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Effect;

Types::Transform sample() {
    Types::Transform t;
    t.m11 = 0.5, t.m12 = 0.1, t.m13 = 0.01;
    t.m21 = -0.2, t.m22 = 0.4, t.m23 = 0.02;
    t.m31 = 0.25, t.m32 = 0.3, t.m33 = 1;
    return t;
}

void expectMatrix(const Korvel::Proc::Matrix3x3& m, const Types::Transform& t) {
    EXPECT_EQ((std::vector<double>{m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33}),
              (std::vector<double>{t.m11, t.m12, t.m13, t.m21, t.m22, t.m23, t.m31, t.m32, t.m33}));
}

TEST(ToolSettingsBuildersTest, AutoEnhanceModesFollowTheFlags) {
    struct Case {
        bool magic, contrast, saturation, whiteBalance;
        int contrastMode, saturationMode, whiteBalanceFlag;
    };
    const int initial = Korvel::Proc::SettingsEffectMagicEnhance().autoContrast;
    const Case cases[] = {
        {true, false, false, false, 1, 1, 0},
        {true, true, true, true, 2, 2, 1},
        {false, false, false, false, initial, initial, 0},
        {false, true, false, true, 1, initial, 1},
        {true, true, false, false, 2, 1, 0},
    };
    for (const auto& c : cases) {
        AutoEnhance effect;
        effect.magicEnhance = c.magic;
        effect.autoContrast = c.contrast;
        effect.autoSaturation = c.saturation;
        effect.autoWhiteBalance = c.whiteBalance;
        const auto settings = Build::settingsFor(effect);
        EXPECT_EQ(settings.autoContrast, c.contrastMode);
        EXPECT_EQ(settings.autoSaturation, c.saturationMode);
        EXPECT_EQ(settings.autoWhiteBalance, c.whiteBalanceFlag);
    }
}

TEST(ToolSettingsBuildersTest, ManualEnhanceCarriesItsValuesAndWrapsTheHue) {
    ManualEnhance effect;
    effect.gamma = 1.5;
    effect.highlights = -20;
    effect.shadows = 30;
    effect.brightness = 10;
    effect.contrast = -5;
    effect.saturation = 2.0;
    effect.temperature = 40;
    effect.tint = -40;
    auto settings = Build::settingsFor(effect);
    EXPECT_EQ(settings.gamma, 1.5);
    EXPECT_EQ(settings.highlights, -20);
    EXPECT_EQ(settings.shadows, 30);
    EXPECT_EQ(settings.brightness, 10);
    EXPECT_EQ(settings.contrast, -5);
    EXPECT_EQ(settings.saturation, 2.0);
    EXPECT_EQ(settings.temperature, 40);
    EXPECT_EQ(settings.tint, -40);
    const std::map<int, int> hues{{-30, 330}, {360, 0}, {-90, 270}, {-360, 0}, {0, 0}, {359, 359}};
    for (const auto& [hue, stored] : hues) {
        effect.hue = hue;
        EXPECT_EQ(Build::settingsFor(effect).hue, stored) << hue;
    }
}

TEST(ToolSettingsBuildersTest, CropAndPictureInPictureDifferOnlyInTheFlag) {
    PictureInPicture pip;
    pip.transform = sample();
    Crop crop;
    crop.transform = sample();
    const auto placed = Build::settingsFor(pip);
    const auto cropped = Build::settingsFor(crop);
    expectMatrix(placed.matrix, sample());
    expectMatrix(cropped.matrix, sample());
    EXPECT_FALSE(placed.beforeFit);
    EXPECT_TRUE(cropped.beforeFit);
    EXPECT_EQ(placed.mode, 0);
    EXPECT_EQ(cropped.mode, 0);
    EXPECT_EQ(placed.opacity, 1.0);
    EXPECT_EQ(cropped.opacity, 1.0);
}

TEST(ToolSettingsBuildersTest, SideBySideModesPickTheHalves) {
    using Rect = Korvel::Proc::SettingsEffectSubFrame::Rect;
    const std::map<int, Rect> halves{
        {0, {0, 0, 0.5, 1}}, {1, {0, 0, 1, 0.5}}, {2, {0.5, 0, 1, 1}}, {3, {0, 0.5, 1, 1}}};
    for (const auto& [mode, rect] : halves) {
        SideBySide effect;
        effect.mode = mode;
        const auto settings = Build::settingsFor(effect);
        for (const Rect& got : {settings.source, settings.target})
            EXPECT_EQ((std::vector<double>{got.left, got.top, got.right, got.bottom}),
                      (std::vector<double>{rect.left, rect.top, rect.right, rect.bottom}))
                << "mode " << mode;
    }
    const auto whole = Build::settingsFor(Cutaway());
    EXPECT_EQ(whole.source.right, 1.0);
    EXPECT_EQ(whole.target.bottom, 1.0);
}

TEST(ToolSettingsBuildersTest, ChromaKeyOpacityAndFixVertVideo) {
    ChromaKey key;
    key.color = 0x80123456u;
    key.hueTolerance = 40;
    key.noiseLevel = 64;
    key.harshness = 50;
    key.transparency = 20;
    const auto settings = Build::settingsFor(key);
    EXPECT_EQ(settings.hueTolerance, 40);
    EXPECT_EQ(settings.noiseLevel, 0.25);
    EXPECT_EQ(settings.harshness, 0.5);
    EXPECT_EQ(settings.transparency, 0.2);
    EXPECT_EQ(settings.red, 0x12);
    EXPECT_EQ(settings.green, 0x34);
    EXPECT_EQ(settings.blue, 0x56);

    Opacity opacity;
    opacity.opacity = 0.3;
    EXPECT_EQ(Build::settingsFor(opacity).opacity, 0.3);

    Korvel::Conf::FrameInfo frame;
    frame.width = 1080;
    frame.height = 1920;
    const auto fix = Build::settingsFor(FixVertVideo(), frame);
    EXPECT_EQ(fix.frameInfo.width, 1080u);
    EXPECT_EQ(fix.frameInfo.height, 1920u);
}

TEST(ToolSettingsBuildersTest, RotationTurnsByQuartersForAnyAngle) {
    const std::map<int, int> turns{{0, 0},   {90, 1},   {180, 2},  {270, 3},  {360, 0},  {-90, 3},
                                   {-180, 2}, {-270, 1}, {-360, 0}, {450, 1},  {44, 0},   {45, 1},
                                   {100, 1},  {135, 2},  {314, 3},  {315, 0},  {-45, 0},  {-46, 3},
                                   {1000000007, 3}, {-2147483647 - 1, 3}, {2147483647, 1}};
    for (const auto& [angle, quarters] : turns)
        EXPECT_EQ(Build::quarterTurns(angle), quarters) << angle;
    for (const int angle : {0, 90, 180, 270}) {
        Transpose effect;
        effect.angle = angle;
        EXPECT_EQ(Build::settingsFor(effect).angle, angle);
    }
}

TEST(ToolSettingsBuildersTest, MasksCarryTheirFramesAndKinds) {
    MaskConceal conceal;
    conceal.pixelSize = 0.3;
    for (const int method : {0, 1, 2}) {
        FrameConceal frame;
        frame.method = method;
        frame.shape = method == 1 ? 1 : 0;
        frame.transform = sample();
        frame.opacity = 0.7;
        frame.smoothness = 0.2;
        frame.outline = method == 2;
        conceal.frames.push_back(frame);
    }
    const auto hidden = Build::settingsFor(conceal);
    ASSERT_EQ(hidden.frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hidden.frames[i].method, i);
        EXPECT_EQ(hidden.frames[i].shape, i == 1 ? 1 : 0);
        expectMatrix(hidden.frames[i].transform, sample());
        EXPECT_EQ(hidden.frames[i].opacity, 0.7);
        EXPECT_EQ(hidden.frames[i].smoothness, 0.2);
        EXPECT_EQ(hidden.frames[i].outline, i == 2);
    }
    EXPECT_EQ(hidden.mode, Korvel::Proc::SettingsEffectMask::MODE_CONCEAL);
    EXPECT_EQ(hidden.pixelSize, 0.3);
    EXPECT_EQ(hidden.outlineWidth, 0.04);

    MaskHighlight highlight;
    highlight.opacity = 0.9;
    highlight.smoothness = 0.6;
    highlight.method = 1;
    FrameHighlight region;
    region.outline = true;
    region.shape = 1;
    highlight.frames.push_back(region);
    const auto shown = Build::settingsFor(highlight);
    ASSERT_EQ(shown.frames.size(), 1u);
    EXPECT_TRUE(shown.frames[0].outline);
    EXPECT_EQ(shown.frames[0].shape, 1);
    EXPECT_EQ(shown.frames[0].opacity, 1.0);
    EXPECT_EQ(shown.frames[0].smoothness, 0.0);
    EXPECT_EQ(shown.mode, Korvel::Proc::SettingsEffectMask::MODE_HIGHLIGHT);
    EXPECT_EQ(shown.opacity, 0.9);
    EXPECT_EQ(shown.smoothness, 0.6);
    EXPECT_EQ(shown.method, 1);
    EXPECT_EQ(shown.background[3], 1.0f);
    EXPECT_EQ(shown.frameColour[0], 1.0f);
    EXPECT_TRUE(Build::settingsFor(MaskConceal()).frames.empty());
}

}  // namespace
