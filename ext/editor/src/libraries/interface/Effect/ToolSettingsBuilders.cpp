#include "interface/Effect/ToolSettingsBuilders.h"

#include "interface/Effect/AutoEnhance.h"
#include "interface/Effect/ChromaKey.h"
#include "interface/Effect/Crop.h"
#include "interface/Effect/Cutaway.h"
#include "interface/Effect/FixVertVideo.h"
#include "interface/Effect/FrameConceal.h"
#include "interface/Effect/FrameHighlight.h"
#include "interface/Effect/ManualEnhance.h"
#include "interface/Effect/MaskConceal.h"
#include "interface/Effect/MaskHighlight.h"
#include "interface/Effect/Opacity.h"
#include "interface/Effect/PictureInPicture.h"
#include "interface/Effect/SettingsConversions.h"
#include "interface/Effect/SideBySide.h"
#include "interface/Effect/Transpose.h"

#include <deque>

namespace Effect::Build {

namespace {

using Korvel::Proc::SettingsEffectMask;

Korvel::Proc::Matrix3x3 matrixOf(const Types::Transform& t) {
    Korvel::Proc::Matrix3x3 m;
    m.m11 = t.m11, m.m12 = t.m12, m.m13 = t.m13;
    m.m21 = t.m21, m.m22 = t.m22, m.m23 = t.m23;
    m.m31 = t.m31, m.m32 = t.m32, m.m33 = t.m33;
    return m;
}

// 1 when one of the two flags is set, 2 when both; `current` when neither.
int autoMode(bool magic, bool own, int current) {
    if (magic && own)
        return 2;
    return magic != own ? 1 : current;
}

void setMaskColours(SettingsEffectMask& settings) {
    settings.SetBackGColor(0, 0, 0, 1);
    settings.SetFrameColor(1, 1, 1, 1);
}

}  // namespace

Korvel::Proc::SettingsEffectMagicEnhance settingsFor(const AutoEnhance& effect) {
    Korvel::Proc::SettingsEffectMagicEnhance settings;
    settings.autoContrast = autoMode(effect.magicEnhance, effect.autoContrast, settings.autoContrast);
    settings.autoSaturation = autoMode(effect.magicEnhance, effect.autoSaturation, settings.autoSaturation);
    settings.autoWhiteBalance = effect.autoWhiteBalance ? 1 : 0;
    return settings;
}

Korvel::Proc::SettingsEffectMagicEnhance settingsFor(const ManualEnhance& effect) {
    Korvel::Proc::SettingsEffectMagicEnhance settings;
    settings.SetGamma(effect.gamma);
    settings.highlights = effect.highlights;
    settings.shadows = effect.shadows;
    settings.SetBrightness(effect.brightness);
    settings.SetContrast(effect.contrast);
    settings.SetSaturation(effect.saturation);
    settings.hue = ((effect.hue % 360) + 360) % 360;
    settings.SetTemperature(effect.temperature);
    settings.SetTint(effect.tint);
    return settings;
}

Korvel::Proc::SettingsEffectTransform settingsFor(const PictureInPicture& effect) {
    Korvel::Proc::SettingsEffectTransform settings;
    settings.matrix = matrixOf(effect.transform);
    return settings;
}

Korvel::Proc::SettingsEffectTransform settingsFor(const Crop& effect) {
    Korvel::Proc::SettingsEffectTransform settings;
    settings.mode = 0;
    settings.beforeFit = true;
    settings.matrix = matrixOf(effect.transform);
    return settings;
}

Korvel::Proc::SettingsEffectSubFrame settingsFor(const Cutaway&) { return {}; }

Korvel::Proc::SettingsEffectSubFrame settingsFor(const SideBySide& effect) {
    static const Korvel::Proc::SettingsEffectSubFrame::Rect halves[] = {
        {0, 0, 0.5, 1}, {0, 0, 1, 0.5}, {0.5, 0, 1, 1}, {0, 0.5, 1, 1}};
    const int mode = effect.mode;
    Korvel::Proc::SettingsEffectSubFrame settings;
    if (mode >= 0 && mode <= 3)
        settings.source = settings.target = halves[mode];
    return settings;
}

Korvel::Proc::SettingsEffectChromakey settingsFor(const ChromaKey& effect) {
    Korvel::Proc::SettingsEffectChromakey settings;
    Convert::SetKeyColour(settings, effect.hueTolerance, effect.noiseLevel, effect.harshness, effect.transparency,
                          effect.color);
    return settings;
}

Korvel::Proc::SettingsEffectOpacity settingsFor(const Opacity& effect) {
    Korvel::Proc::SettingsEffectOpacity settings;
    settings.opacity = effect.opacity;
    return settings;
}

int quarterTurns(int angle) {
    const int degrees = ((angle % 360) + 360) % 360;
    return ((degrees + 45) / 90) % 4;
}

Korvel::Proc::SettingsEffectTranspose rotationSettings(int angle) {
    Korvel::Proc::SettingsEffectTranspose settings;
    for (int turn = quarterTurns(angle); turn > 0; --turn)
        settings.AddAngle90();
    return settings;
}

Korvel::Proc::SettingsEffectTranspose settingsFor(const Transpose& effect) { return rotationSettings(effect.angle); }

Korvel::Proc::SettingsEffectFixVertVideo settingsFor(const FixVertVideo&, const Korvel::Conf::FrameInfo& frameInfo) {
    Korvel::Proc::SettingsEffectFixVertVideo settings;
    settings.frameInfo = frameInfo;
    return settings;
}

SettingsEffectMask settingsFor(const MaskConceal& effect) {
    std::deque<SettingsEffectMask::FrameMask> frames;
    for (const auto& frame : effect.frames) {
        const int method = frame.method;
        frames.push_back({frame.shape == 1 ? 1 : 0, matrixOf(frame.transform), method == 1 || method == 2 ? method : 0,
                          frame.opacity, 0, frame.outline, frame.smoothness});
    }
    SettingsEffectMask settings;
    settings.frames = frames;
    settings.mode = SettingsEffectMask::MODE_CONCEAL;
    settings.outlineWidth = 0.04;
    settings.pixelSize = effect.pixelSize;
    setMaskColours(settings);
    return settings;
}

SettingsEffectMask settingsFor(const MaskHighlight& effect) {
    std::deque<SettingsEffectMask::FrameMask> frames;
    for (const auto& frame : effect.frames)
        frames.push_back({frame.shape == 1 ? 1 : 0, matrixOf(frame.transform), 0, 1.0, 0, frame.outline, 0});
    SettingsEffectMask settings;
    settings.frames = frames;
    settings.mode = SettingsEffectMask::MODE_HIGHLIGHT;
    settings.opacity = effect.opacity;
    settings.method = effect.method == 1 ? 1 : 0;
    settings.smoothness = effect.smoothness;
    settings.outlineWidth = 0.04;
    setMaskColours(settings);
    return settings;
}

}  // namespace Effect::Build
