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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace Korvel::FF {

namespace {

// A number in the filters' text form, whatever the locale; NaN counts as 0.
std::string num(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(6);
    text << std::fixed << (std::isnan(value) ? 0.0 : value);
    return text.str();
}

double clamp(double value, double low, double high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

int clampInt(double value, int low, int high) { return static_cast<int>(std::lround(clamp(value, low, high))); }

using Matrix = std::array<double, 9>;

// colorchannelmixer with the rows of `m` giving red, green and blue.
std::string mixer(const Matrix& m) {
    return "colorchannelmixer=rr=" + num(m[0]) + ":rg=" + num(m[1]) + ":rb=" + num(m[2]) + ":gr=" + num(m[3]) +
           ":gg=" + num(m[4]) + ":gb=" + num(m[5]) + ":br=" + num(m[6]) + ":bg=" + num(m[7]) + ":bb=" + num(m[8]);
}

constexpr double LR = 0.299, LG = 0.587, LB = 0.114;

// Each colour as `keep` of itself plus the brightness carried in `tint`.
Matrix tinted(double keep, double tr, double tg, double tb) {
    const double mix = 1 - keep;
    return {keep + mix * tr * LR, mix * tr * LG, mix * tr * LB,
            mix * tg * LR, keep + mix * tg * LG, mix * tg * LB,
            mix * tb * LR, mix * tb * LG, keep + mix * tb * LB};
}

}  // namespace

std::string GraphDescription(const Proc::SettingsEffectAddNoize& settings, int, int) {
    const std::string strength = num(clamp(settings.level, 0, 1) * 100);
    if (settings.type == 0)
        return "format=yuva444p,noise=c0_seed=17:c0s=" + strength + ":c0f=u";
    return "format=gbrap,noise=c0s=" + strength + ":c1s=" + strength + ":c2s=" + strength + ":c0f=u:c1f=u:c2f=u:c0_seed=17:c1_seed=29:c2_seed=41";
}

std::string GraphDescription(const Proc::SettingsEffectBlurGaussian& settings, int width, int height) {
    // gblur writes out of its buffers on frames one pixel wide or high.
    if (width < 2 || height < 2)
        return "null";
    return "gblur=steps=2:planes=7:sigma=" + num(clamp(settings.scale, 0, 1) * height / 2);
}

std::string GraphDescription(const Proc::SettingsEffectBokehBlur& settings, int, int height) {
    const std::string size = std::to_string(clampInt(settings.radius * height / 2, 1, 1024));
    return "avgblur=planes=7:sizeX=" + size + ":sizeY=" + size;
}

std::string GraphDescription(const Proc::SettingsEffectColorFilter& settings, int, int) {
    const int preset = clampInt(settings.preset, 0, 35);
    // Twelve hues in three strengths.
    const double hue = (preset % 12) * 30.0 * M_PI / 180;
    const double strength = 0.25 * (1 + preset / 12);
    double r = 0.5 + 0.5 * std::cos(hue), g = 0.5 + 0.5 * std::cos(hue - 2 * M_PI / 3),
           b = 0.5 + 0.5 * std::cos(hue + 2 * M_PI / 3);
    const double light = r * LR + g * LG + b * LB;
    r /= light, g /= light, b /= light;
    return mixer(tinted(1 - strength, r, g, b));
}

std::string GraphDescription(const Proc::SettingsEffectColorSelect& settings, int, int) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "0x%02X%02X%02X", settings.red, settings.green, settings.blue);
    return std::string("colorhold=color=") + colour + ":similarity=" + num(clamp(settings.hueTolerance / 200.0, 0.01, 1)) +
           ":blend=" + num(clamp(1 - settings.harshness, 0, 1) * 0.5);
}

std::string GraphDescription(const Proc::SettingsEffectInvert&, int, int) { return "negate"; }

std::string GraphDescription(const Proc::SettingsEffectMosaic& settings, int width, int height) {
    const std::string w = std::to_string(std::clamp((width + std::max(settings.amountHor, 1) - 1) / std::max(settings.amountHor, 1), 1, 1024));
    const std::string h = std::to_string(std::clamp((height + std::max(settings.amountVer, 1) - 1) / std::max(settings.amountVer, 1), 1, 1024));
    std::string chain = "pixelize=w=" + w + ":h=" + h;
    if (settings.type == 1)
        chain += ",drawgrid=w=" + w + ":h=" + h + ":t=1:c=black";
    return chain;
}

std::string GraphDescription(const Proc::SettingsEffectMotionBlur& settings, int width, int) {
    return "avgblur=planes=7:sizeY=1:sizeX=" + std::to_string(clampInt(settings.scale * width / 2, 1, 1024));
}

std::string GraphDescription(const Proc::SettingsEffectRetroColors& settings, int, int) {
    switch (settings.type) {
    case 1:
        return mixer(tinted(0, 1, 1, 1));
    case 2:
        return mixer({0.75, 0.2, 0.05, 0.1, 0.7, 0.1, 0.1, 0.15, 0.6});
    case 3:
        return mixer(tinted(0.15, 0.55, 1.1, 1.25));
    default:
        return mixer({0.393, 0.769, 0.189, 0.349, 0.686, 0.168, 0.272, 0.534, 0.131});
    }
}

}  // namespace Korvel::FF
