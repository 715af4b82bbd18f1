#pragma once

#include <engine/frames/AlphaBlend.h>

#include <cstdint>
#include <string>
#include <vector>

// The effects that this engine computes itself, pixel by pixel.
#define KORVEL_PIXEL_EFFECTS(X)          \
    X(SettingsEffectCameraShake)         \
    X(SettingsEffectColorBrush)          \
    X(SettingsEffectColorMixBurn)        \
    X(SettingsEffectColorMixExchange)    \
    X(SettingsEffectDiffuse)             \
    X(SettingsEffectErosion)             \
    X(SettingsEffectFilmStrip)           \
    X(SettingsEffectFindEdges)           \
    X(SettingsEffectFishEye)             \
    X(SettingsEffectFixVertVideo)        \
    X(SettingsEffectFlyingObjects)       \
    X(SettingsEffectGlassMosaic)         \
    X(SettingsEffectHalfTone)            \
    X(SettingsEffectLensFlare)           \
    X(SettingsEffectLightLeaks)          \
    X(SettingsEffectMagicEnhance)        \
    X(SettingsEffectMask)                \
    X(SettingsEffectMirror)              \
    X(SettingsEffectOilPaint)            \
    X(SettingsEffectOpacity)             \
    X(SettingsEffectPopArt)              \
    X(SettingsEffectPosterize)           \
    X(SettingsEffectRetroArtefacts)      \
    X(SettingsEffectSharpen)             \
    X(SettingsEffectStripes)             \
    X(SettingsEffectSubFrame)            \
    X(SettingsEffectTiltShiftRMK)        \
    X(SettingsEffectTwirl)               \
    X(SettingsEffectVertigo)             \
    X(SettingsEffectVHS)                 \
    X(SettingsEffectVignetteFilter)

namespace Korvel::Proc {
#define KORVEL_DECLARE_SETTINGS(S) class S;
KORVEL_PIXEL_EFFECTS(KORVEL_DECLARE_SETTINGS)
#undef KORVEL_DECLARE_SETTINGS
}  // namespace Korvel::Proc

namespace Korvel::FF {

// The frame's time in microseconds and the effect's progress at it.
struct Moment {
    long long time = 0;
    double progress = 1;

    double Seconds() const { return time / 1e6; }
    // The frame's number at 25 frames a second, for per-frame randomness.
    long long Tick() const { return time / 40000; }
};

// Working memory that a kernel keeps from frame to frame.
struct Scratch {
    // What `pixels` was last computed for, where a kernel keeps a table.
    std::string key;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> sums;
    std::vector<std::uint16_t> narrowSums;
    // A smaller copy of the picture.
    std::vector<std::uint8_t> reduced;
};

// Each kernel writes every pixel of `out` (the size of `in`) from `in`; the
// same inputs give the same pixels.
#define KORVEL_DECLARE_KERNEL(S) \
    void Render(const Proc::S& settings, const ConstBgraRows& in, const MutableBgraRows& out, const Moment& at, \
                Scratch& scratch);
KORVEL_PIXEL_EFFECTS(KORVEL_DECLARE_KERNEL)
#undef KORVEL_DECLARE_KERNEL

}  // namespace Korvel::FF
