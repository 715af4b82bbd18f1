#include "EffectFrames.h"
#include "../../compose/tests/PatternStreams.h"
#include "../../tests/FilterChecks.h"

#include <engine/IFilterFactory.h>
#include <engine/ProcException.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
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

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using EffectTest::MakeFrame;
using EffectTest::Pixel;
using EffectTest::PixelsOf;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::IEffectVideo;
using Korvel::Proc::Settings;
namespace P = Korvel::Proc;

constexpr int W = 64;
constexpr int H = 48;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A test pattern: red in 8-pixel squares of a checkerboard (sharp edges),
// blue rising across, green rising down.
Pixel pattern(int x, int y) {
    return {std::uint8_t(x * 4), std::uint8_t(y * 5), std::uint8_t((x / 8 + y / 8) % 2 ? 230 : 30), 255};
}

boost::intrusive_ptr<IDataVideo> patternFrame(long long time = 400000) { return MakeFrame(W, H, pattern, time); }

using Pixels = std::vector<Pixel>;
const Pixel& at(const Pixels& pixels, int x, int y) { return pixels[static_cast<std::size_t>(y) * W + x]; }

boost::intrusive_ptr<IEffectVideo> makeEffect(const Settings& settings) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(settings.GetClassId(),
                                                                                             P::ImplNames::OGL);
    if (effect)
        effect->SetSettings(settings);
    return effect;
}

// Sum of the differences between neighbours across and down, all colours.
double edgeContrast(const Pixels& pixels) {
    double sum = 0;
    for (int y = 0; y + 1 < H; ++y)
        for (int x = 0; x + 1 < W; ++x) {
            const Pixel& p = at(pixels, x, y);
            for (const Pixel& q : {at(pixels, x + 1, y), at(pixels, x, y + 1)})
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum;
}

std::size_t distinct(const Pixels& pixels) {
    std::set<std::tuple<int, int, int>> colours;
    for (const Pixel& p : pixels)
        colours.emplace(p.r, p.g, p.b);
    return colours.size();
}

int brightest(const Pixel& p) { return std::max({p.r, p.g, p.b}); }

int luma(const Pixel& p) { return (p.b * 29 + p.g * 150 + p.r * 77) >> 8; }

// What the effect's kind does to the pattern; empty when it passes.
using Check = std::function<std::string(const Pixels& in, const Pixels& out)>;

std::string lowersEdges(const Pixels& in, const Pixels& out) {
    return edgeContrast(out) < 0.8 * edgeContrast(in) ? "" : "edge contrast did not fall";
}
std::string raisesEdges(const Pixels& in, const Pixels& out) {
    return edgeContrast(out) > 1.05 * edgeContrast(in) ? "" : "edge contrast did not rise";
}
std::string changes(const Pixels& in, const Pixels& out) {
    int changed = 0;
    for (std::size_t i = 0; i < in.size(); ++i)
        changed += in[i] != out[i];
    return changed > static_cast<int>(in.size()) / 20 ? "" : "the picture barely changed";
}
// Every pixel grey.
std::string grey(const Pixels&, const Pixels& out) {
    for (const Pixel& p : out)
        if (std::abs(p.r - p.g) > 2 || std::abs(p.g - p.b) > 2)
            return "a pixel keeps colour";
    return "";
}

struct Case {
    std::string name;
    std::function<std::unique_ptr<Settings>()> settings;
    Check check;
    // Settings at the ends of their ranges and beyond.
    std::function<std::vector<std::unique_ptr<Settings>>()> extremes;
};

template <class S>
std::unique_ptr<Settings> make(const std::function<void(S&)>& fill = {}) {
    auto settings = std::make_unique<S>();
    if (fill)
        fill(*settings);
    return settings;
}

template <class S>
std::function<std::vector<std::unique_ptr<Settings>>()> extremes(std::vector<std::function<void(S&)>> fills) {
    return [fills] {
        std::vector<std::unique_ptr<Settings>> all;
        for (const auto& fill : fills)
            all.push_back(make<S>(fill));
        return all;
    };
}

std::shared_ptr<const P::ImageHandler> sprite() {
    static const std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    auto image = std::make_shared<P::ImageHandler>();
    image->width = 8;
    image->height = 8;
    image->data = pixels.data();
    return image;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    all.push_back({"Sharpen", [] { return make<P::SettingsEffectSharpen>([](auto& s) { s.level = 1; }); }, raisesEdges,
                   extremes<P::SettingsEffectSharpen>({[](auto& s) { s.level = -5; }, [](auto& s) { s.level = 1e9; },
                                                       [](auto& s) { s.level = NaN; }})});
    all.push_back({"Blur", [] { return make<P::SettingsEffectBlurGaussian>([](auto& s) { s.SetScale(0.1); }); },
                   lowersEdges,
                   extremes<P::SettingsEffectBlurGaussian>({[](auto& s) { s.SetScale(0); }, [](auto& s) { s.SetScale(1e6); },
                                                            [](auto& s) { s.SetScale(-1); }})});
    all.push_back({"MotionBlur", [] { return make<P::SettingsEffectMotionBlur>([](auto& s) { s.SetScale(0.2); }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       // Across only: rows keep their colours' sum of green.
                       for (int y = 0; y < H; ++y)
                           if (std::abs(at(out, W / 2, y).g - at(in, W / 2, y).g) > 2)
                               return std::string("blurred down");
                       return lowersEdges(in, out);
                   },
                   extremes<P::SettingsEffectMotionBlur>({[](auto& s) { s.SetScale(0); }, [](auto& s) { s.SetScale(1e9); }})});
    all.push_back({"BokehBlur", [] { return make<P::SettingsEffectBokehBlur>([](auto& s) { s.SetParams(0.2, 5, 0.75); }); },
                   lowersEdges,
                   extremes<P::SettingsEffectBokehBlur>({[](auto& s) { s.SetParams(0, 0, 0); },
                                                         [](auto& s) { s.SetParams(1e9, -1, 2); }})});
    all.push_back({"Invert", [] { return make<P::SettingsEffectInvert>(); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       for (std::size_t i = 0; i < in.size(); ++i) {
                           const Pixel want{std::uint8_t(255 - in[i].b), std::uint8_t(255 - in[i].g),
                                            std::uint8_t(255 - in[i].r), in[i].a};
                           if (out[i] != want)
                               return "pixel " + std::to_string(i) + " is not the complement";
                       }
                       return std::string();
                   },
                   {}});
    all.push_back({"AddNoize", [] { return make<P::SettingsEffectAddNoize>([](auto& s) { s.SetLevel(0.5); }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       double before = 0, after = 0;
                       for (std::size_t i = 0; i < in.size(); ++i)
                           before += luma(in[i]), after += luma(out[i]);
                       if (std::abs(after - before) / in.size() > 20)
                           return std::string("noise shifted the brightness");
                       return changes(in, out);
                   },
                   extremes<P::SettingsEffectAddNoize>({[](auto& s) { s.level = 0, s.type = 0; },
                                                        [](auto& s) { s.level = 1e9, s.type = 7; }})});
    all.push_back({"FindEdges", [] { return make<P::SettingsEffectFindEdges>(); },
                   [](const Pixels&, const Pixels& out) -> std::string {
                       // Inside a square dark, on the edge between squares light.
                       if (brightest(at(out, 4, 4)) > 40)
                           return std::string("a flat area is not dark");
                       if (brightest(at(out, 8, 4)) < 80 && brightest(at(out, 7, 4)) < 80)
                           return std::string("an edge is not light");
                       return std::string();
                   },
                   extremes<P::SettingsEffectFindEdges>({[](auto& s) { s.SetParams(P::SettingsEffectFindEdges::DARK_ON_LIGHT, 0.5, 0); },
                                                         [](auto& s) { s.SetParams(P::SettingsEffectFindEdges::Type(9), -3, 40); }})});
    all.push_back({"Erosion", [] { return make<P::SettingsEffectErosion>([](auto& s) { s.SetParams(0.05, s.EROSION); }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       // Dark squares grow: next to a dark square a light one darkens.
                       for (std::size_t i = 0; i < in.size(); ++i)
                           if (out[i].r > in[i].r)
                               return std::string("erosion made a pixel lighter");
                       return at(out, 8, 4).r < at(in, 8, 4).r ? "" : "the dark square did not grow";
                   },
                   extremes<P::SettingsEffectErosion>({[](auto& s) { s.SetParams(0, s.DILATION); },
                                                       [](auto& s) { s.SetParams(1e9, s.DILATION); },
                                                       [](auto& s) { s.SetParams(-1, s.EROSION); }})});
    all.push_back({"FishEye", [] { return make<P::SettingsEffectFishEye>([](auto& s) { s.SetDeviation(-0.2); }); },
                   changes,
                   extremes<P::SettingsEffectFishEye>({[](auto& s) { s.SetDeviation(0); }, [](auto& s) { s.SetDeviation(1e9); },
                                                       [](auto& s) { s.SetDeviation(-1e9); }})});
    all.push_back({"Mosaic",
                   [] {
                       return make<P::SettingsEffectMosaic>([](auto& s) { s.amountHor = 4, s.amountVer = 3; });
                   },
                   [](const Pixels&, const Pixels& out) -> std::string {
                       // Blocks of 16 by 16 equal pixels.
                       for (int y = 0; y < H; ++y)
                           for (int x = 0; x < W; ++x)
                               if (at(out, x, y) != at(out, x / 16 * 16, y / 16 * 16))
                                   return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " differs from its block";
                       return std::string();
                   },
                   extremes<P::SettingsEffectMosaic>({[](auto& s) { s.amountHor = 0, s.amountVer = -4; },
                                                      [](auto& s) { s.amountHor = 100000, s.amountVer = 1, s.type = 1; }})});
    all.push_back({"ColorSelect",
                   [] {
                       return make<P::SettingsEffectColorSelect>([](auto& s) {
                           s.SetParams(20, 0, 1, 0);
                           s.red = 230, s.green = 0, s.blue = 0;
                       });
                   },
                   [](const Pixels&, const Pixels& out) -> std::string {
                       // The red squares keep colour, the dark ones turn grey.
                       const Pixel& red = at(out, 9, 1);
                       const Pixel& dark = at(out, 4, 4);
                       if (red.r < red.g + 100)
                           return std::string("the key colour was lost");
                       return std::abs(dark.r - dark.g) <= 2 && std::abs(dark.g - dark.b) <= 2 ? "" : "other colours stay";
                   },
                   extremes<P::SettingsEffectColorSelect>({[](auto& s) { s.SetParams(-100, -1, -1, -1); },
                                                           [](auto& s) { s.SetParams(100000, 1e9, 1e9, 1e9); }})});
    all.push_back({"ColorFilter", [] { return make<P::SettingsEffectColorFilter>([](auto& s) { s.preset = 20; }); }, changes,
                   extremes<P::SettingsEffectColorFilter>({[](auto& s) { s.preset = -1; }, [](auto& s) { s.preset = 99; }})});
    all.push_back({"RetroColors", [] { return make<P::SettingsEffectRetroColors>([](auto& s) { s.type = 1; }); }, grey,
                   extremes<P::SettingsEffectRetroColors>({[](auto& s) { s.type = -1; }, [](auto& s) { s.type = 99; }})});
    all.push_back({"Mirror", [] { return make<P::SettingsEffectMirror>([](auto& s) { s.vertical = 1, s.horizontal = 0; }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       for (int y = 0; y < H; ++y)
                           for (int x = 0; x < W / 2; ++x)
                               if (at(out, x, y) != at(in, x, y) || at(out, W - 1 - x, y) != at(in, x, y))
                                   return std::string("the right half is not the left one reflected");
                       return std::string();
                   },
                   extremes<P::SettingsEffectMirror>({[](auto& s) { s.vertical = -1, s.horizontal = 7; }})});
    all.push_back({"Posterize", [] { return make<P::SettingsEffectPosterize>([](auto& s) { s.SetColorsNumber(2); }); },
                   [](const Pixels&, const Pixels& out) -> std::string {
                       for (const Pixel& p : out)
                           for (int c : {p.b, p.g, p.r})
                               if (c != 0 && c != 255)
                                   return std::string("a colour between the two levels");
                       return std::string();
                   },
                   extremes<P::SettingsEffectPosterize>({[](auto& s) { s.SetColorsNumber(0); },
                                                         [](auto& s) { s.SetColorsNumber(1 << 30); },
                                                         [](auto& s) { s.grey = true, s.colorsNumber = -5; }})});
    all.push_back({"Stripes", [] { return make<P::SettingsEffectStripes>([](auto& s) { s.SetCount(6), s.SetDeep(1); }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       // Rows 0 to 3 of each 8 keep the picture, rows 4 to 7 go black.
                       if (at(out, 10, 1) != at(in, 10, 1) || luma(at(out, 10, 5)) != 0)
                           return std::string("no stripes");
                       return std::string();
                   },
                   extremes<P::SettingsEffectStripes>({[](auto& s) { s.SetCount(0), s.SetDeep(-3); },
                                                       [](auto& s) { s.SetCount(1 << 30), s.SetDeep(1e9); }})});
    all.push_back({"Vignette",
                   [] { return make<P::SettingsEffectVignetteFilter>([](auto& s) { s.SetParams(0.5, 0.5, 0.2, 0.1); }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       if (at(out, W / 2, H / 2) != at(in, W / 2, H / 2))
                           return std::string("the centre changed");
                       return luma(at(out, 0, 0)) < 5 && luma(at(out, W - 1, H - 1)) < 5 ? "" : "the corners are not dark";
                   },
                   extremes<P::SettingsEffectVignetteFilter>({[](auto& s) { s.shape = 99, s.SetParams(NaN, 9, 0, 0); },
                                                              [](auto& s) { s.shape = -3, s.invert = 1, s.SetParams(-9, 0, 1e9, 1e9); }})});
    all.push_back({"FilmStrip", [] { return make<P::SettingsEffectFilmStrip>(); },
                   [](const Pixels&, const Pixels& out) -> std::string {
                       return luma(at(out, 0, 0)) < 30 && luma(at(out, W - 1, 0)) < 30 ? "" : "no dark strip at the sides";
                   },
                   extremes<P::SettingsEffectFilmStrip>({[](auto& s) { s.SetType(P::SettingsEffectFilmStrip::SLIDE); },
                                                         [](auto& s) { s.SetType(P::SettingsEffectFilmStrip::Type(42)); }})});
    all.push_back({"OilPaint", [] { return make<P::SettingsEffectOilPaint>([](auto& s) { s.radius = 200; }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       // Patches of one colour: far fewer colours than the gradients had.
                       return distinct(out) * 2 < distinct(in) ? "" : "the colours were not flattened";
                   },
                   extremes<P::SettingsEffectOilPaint>({[](auto& s) { s.radius = 0; }, [](auto& s) { s.radius = 1 << 30; }})});
    all.push_back({"GlassMosaic", [] { return make<P::SettingsEffectGlassMosaic>(); }, changes,
                   extremes<P::SettingsEffectGlassMosaic>({[](auto& s) { s.SetParams(0, 0, 0, 0); },
                                                           [](auto& s) { s.SetParams(1e9, 1e9, 1e-9, -1e9); }})});
    all.push_back({"Diffuse", [] { return make<P::SettingsEffectDiffuse>([](auto& s) { s.SetParams(0.2, 0.5); }); }, changes,
                   extremes<P::SettingsEffectDiffuse>({[](auto& s) { s.SetParams(0, 0); }, [](auto& s) { s.SetParams(1e9, 1e9); }})});
    all.push_back({"Twirl", [] { return make<P::SettingsEffectTwirl>([](auto& s) { s.SetParams(0.3, 0, 0.5, 0); }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       // The corners lie outside the twirl.
                       if (at(out, 0, 0) != at(in, 0, 0) || at(out, W - 1, H - 1) != at(in, W - 1, H - 1))
                           return std::string("a corner moved");
                       return changes(in, out);
                   },
                   extremes<P::SettingsEffectTwirl>({[](auto& s) { s.SetParams(1e9, 1e9, -1e9, NaN); }})});
    all.push_back({"Vertigo", [] { return make<P::SettingsEffectVertigo>([](auto& s) { s.SetParams(0.5, 0.05); }); }, changes,
                   extremes<P::SettingsEffectVertigo>({[](auto& s) { s.SetParams(0, 0); }, [](auto& s) { s.SetParams(1e9, 1e9); }})});
    all.push_back({"VHS", [] { return make<P::SettingsEffectVHS>(); }, changes,
                   extremes<P::SettingsEffectVHS>({[](auto& s) { s.SetParams(0, 0, 0, 0); },
                                                   [](auto& s) { s.SetParams(1e9, 1e9, 1e9, 1e9); }})});
    all.push_back({"CameraShake", [] { return make<P::SettingsEffectCameraShake>(); }, changes,
                   extremes<P::SettingsEffectCameraShake>({[](auto& s) { s.SetSettings(0, 0, 0, 0, 0); },
                                                           [](auto& s) { s.SetSettings(1e9, -1e9, 1e9, 1e9, 1e9); }})});
    all.push_back({"HalfTone",
                   [] {
                       return make<P::SettingsEffectHalfTone>([](auto& s) {
                           s.background = P::Color(255, 255, 255, 0);
                           s.SetParam(1, 1, 0.1, 30);
                       });
                   },
                   [](const Pixels&, const Pixels& out) -> std::string {
                       // Only the dot and background colours.
                       for (const Pixel& p : out)
                           if (!(p.r == p.g && p.g == p.b && (p.r == 0 || p.r == 255)))
                               return std::string("a pixel that is neither dot nor paper");
                       return std::string();
                   },
                   extremes<P::SettingsEffectHalfTone>({[](auto& s) { s.SetParam(-1, -1, 0, -400); },
                                                        [](auto& s) { s.SetParam(1e9, 1e9, 1e9, 1 << 30); }})});
    all.push_back({"ColorBrush", [] { return make<P::SettingsEffectColorBrush>([](auto& s) { s.size = 16, s.rough = 0, s.angle = 0; }); }, lowersEdges,
                   extremes<P::SettingsEffectColorBrush>({[](auto& s) { s.size = 0, s.rough = -1, s.pType = 1; },
                                                          [](auto& s) { s.size = 1 << 30, s.rough = 1000, s.angle = -1000; }})});
    all.push_back({"PopArt", [] { return make<P::SettingsEffectPopArt>([](auto& s) { s.SetParams(2, 4, 0.7, 0.5, 0.25, 0); }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       // Four tiles with their own colours.
                       const Pixel& a = at(out, 4, 4);
                       const Pixel& b = at(out, W / 2 + 4, 4);
                       return a != b ? changes(in, out) : "the tiles share a colour";
                   },
                   extremes<P::SettingsEffectPopArt>({[](auto& s) { s.SetParams(0, 0, -1, -1, NaN, NaN); },
                                                      [](auto& s) { s.SetParams(1 << 30, 1 << 30, 1e9, 1e9, 1e9, 1e9); }})});
    all.push_back({"ColorMixBurn", [] { return make<P::SettingsEffectColorMixBurn>(); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       for (std::size_t i = 0; i < in.size(); ++i)
                           if (out[i].r > in[i].r || out[i].g > in[i].g || out[i].b > in[i].b)
                               return std::string("burning made a pixel lighter");
                       return changes(in, out);
                   },
                   extremes<P::SettingsEffectColorMixBurn>({[](auto& s) { s.SetStrength(-1); }, [](auto& s) { s.SetStrength(1e9); }})});
    all.push_back({"ColorMixExchange",
                   [] { return make<P::SettingsEffectColorMixExchange>([](auto& s) { s.color = P::Color(0, 0, 255, 0); }); },
                   [](const Pixels&, const Pixels& out) -> std::string {
                       for (const Pixel& p : out)
                           if (p.b < p.r || p.b < p.g)
                               return std::string("a pixel not tinted blue");
                       return std::string();
                   },
                   extremes<P::SettingsEffectColorMixExchange>({[](auto& s) { s.color = P::Color(255, 255, 255, 255); },
                                                                [](auto& s) { s.color = P::Color(0, 0, 0, 0); }})});
    all.push_back({"RetroArtefacts",
                   [] {
                       return make<P::SettingsEffectRetroArtefacts>([](auto& s) {
                           s.shake = s.vignetting = true;
                           s.grain = s.scratches = s.rollerTrack = 50;
                       });
                   },
                   changes,
                   extremes<P::SettingsEffectRetroArtefacts>({[](auto& s) { s.grain = s.scratches = s.rollerTrack = -50; },
                                                              [](auto& s) { s.grain = s.scratches = s.rollerTrack = 1 << 30; }})});
    all.push_back({"LensFlare", [] { return make<P::SettingsEffectLensFlare>([](auto& s) { s.preset = 1; }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       for (std::size_t i = 0; i < in.size(); ++i)
                           if (luma(out[i]) + 1 < luma(in[i]))
                               return std::string("the flare darkened a pixel");
                       return changes(in, out);
                   },
                   extremes<P::SettingsEffectLensFlare>({[](auto& s) { s.preset = -1; }, [](auto& s) { s.preset = 99; }})});
    all.push_back({"LightLeaks", [] { return make<P::SettingsEffectLightLeaks>([](auto& s) { s.preset = 3; }); },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       for (std::size_t i = 0; i < in.size(); ++i)
                           if (luma(out[i]) + 1 < luma(in[i]))
                               return std::string("the leak darkened a pixel");
                       return changes(in, out);
                   },
                   extremes<P::SettingsEffectLightLeaks>({[](auto& s) { s.preset = -1; }, [](auto& s) { s.preset = 99; }})});
    all.push_back({"TiltShift",
                   [] {
                       return make<P::SettingsEffectTiltShiftRMK>([](auto& s) {
                           s.SetParams(1, 0.1);
                           s.SetUpperLine(0, 1, -0.4);
                           s.SetLowerLine(0, 1, -0.6);
                       });
                   },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       // Sharp in the middle band, blurred at the top.
                       for (int x = 0; x < W; ++x)
                           if (at(out, x, H / 2) != at(in, x, H / 2))
                               return std::string("the band in focus changed");
                       return at(out, 8, 2) != at(in, 8, 2) ? "" : "the top is not blurred";
                   },
                   extremes<P::SettingsEffectTiltShiftRMK>({[](auto& s) { s.SetParams(-1, -1); },
                                                            [](auto& s) { s.SetParams(1e9, 1e9), s.SetUpperLine(0, 0, 0); }})});
    all.push_back({"FlyingObjects",
                   [] {
                       return make<P::SettingsEffectFlyingObjects>([](auto& s) {
                           s.SetImage(sprite());
                           s.SetObjectsCount(30);
                           s.SetScale(40);
                       });
                   },
                   [](const Pixels& in, const Pixels& out) -> std::string {
                       // White objects over the picture, nothing else.
                       for (std::size_t i = 0; i < in.size(); ++i)
                           if (out[i] != in[i] && out[i] != Pixel{255, 255, 255, 255})
                               return std::string("a pixel that is neither picture nor object");
                       return changes(in, out);
                   },
                   extremes<P::SettingsEffectFlyingObjects>({[](auto& s) { s.SetObjectsCount(-1); },
                                                             [](auto& s) { s.SetImage(std::make_shared<P::ImageHandler>()); },
                                                             [](auto& s) {
                                                                 s.SetImage(sprite());
                                                                 s.SetObjectsCount(1 << 30);
                                                                 s.SetScale(1e9);
                                                                 s.SetMoveSpeed(-1e9);
                                                             }})});
    return all;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CatalogueEffectTest : public testing::TestWithParam<Case> {};

TEST_P(CatalogueEffectTest, ChangesThePatternAsItsKindDoesKeepingSizeAndFormat) {
    const Case& c = GetParam();
    const auto settings = c.settings();
    auto effect = makeEffect(*settings);
    ASSERT_TRUE(effect) << "no effect of class " << settings->GetClassId();
    auto input = patternFrame();
    auto frame = input;
    effect->Process(frame);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(EffectTest::IsBgra(*frame));
    EXPECT_EQ(frame->GetFrameInfo().width, W);
    EXPECT_EQ(frame->GetFrameInfo().height, H);
    EXPECT_EQ(frame->GetTime(), input->GetTime());
    EXPECT_EQ(frame->GetDuration(), input->GetDuration());
    EXPECT_EQ(PixelsOf(input), PixelsOf(patternFrame())) << "the input frame was changed";
    EXPECT_EQ(c.check(PixelsOf(input), PixelsOf(frame)), "");
}

TEST_P(CatalogueEffectTest, GivesTheSamePicturesForTheSameFrames) {
    const auto settings = GetParam().settings();
    auto first = makeEffect(*settings);
    auto second = makeEffect(*settings);
    std::vector<Pixels> once, again;
    for (long long time : {0LL, 40000LL, 400000LL}) {
        auto a = patternFrame(time), b = patternFrame(time);
        first->Process(a);
        second->Process(b);
        once.push_back(PixelsOf(a));
        again.push_back(PixelsOf(b));
    }
    // The first instance again, out of order, as after a seek.
    auto back = patternFrame(0);
    first->Process(back);
    EXPECT_EQ(once, again);
    EXPECT_EQ(PixelsOf(back), once[0]);
}

// The pixels of a frame tall enough to be split among threads, of odd
// size, after the effect, rendered on a thread that may run on one core
// only or on all of the test's.
Pixels tallRendered(const Settings& settings, bool oneCore) {
    Pixels pixels;
    std::thread([&] {
        if (oneCore) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(sched_getcpu(), &one);
            ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
        }
        auto effect = makeEffect(settings);
        ASSERT_TRUE(effect);
        auto frame = MakeFrame(97, 531, pattern, 400000);
        effect->Process(frame);
        pixels = PixelsOf(frame);
    }).join();
    return pixels;
}

TEST_P(CatalogueEffectTest, GivesTheSamePictureOnOneCoreAsOnMany) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 2)
        GTEST_SKIP() << "one core only";
    const auto settings = GetParam().settings();
    const Pixels alone = tallRendered(*settings, true);
    ASSERT_FALSE(alone.empty());
    EXPECT_TRUE(alone == tallRendered(*settings, false)) << "the rows split among threads differ";
}

TEST_P(CatalogueEffectTest, SurvivesItsParametersExtremes) {
    if (!GetParam().extremes)
        GTEST_SKIP() << "no parameters";
    for (const auto& settings : GetParam().extremes()) {
        auto effect = makeEffect(*settings);
        for (int size : {1, 3, W}) {
            auto frame = MakeFrame(size, size, pattern);
            ASSERT_NO_THROW(effect->Process(frame));
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->GetFrameInfo().width, size);
            EXPECT_EQ(frame->GetFrameInfo().height, size);
            EXPECT_TRUE(EffectTest::IsBgra(*frame));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueEffectTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(CatalogueEffectRangeTest, LeavesFramesOutsideItsTimeRangeUntouched) {
    constexpr long long FRAME = 40000;
    auto map = EngineTest::Filters().CreateSmartMapVideo(P::ImplNames::DEFAULT);
    auto layer = map->AddStream(ComposeTest::PatternVideo::Create(W, H, FRAME, 4, [](int, int x, int y) { return pattern(x, y); }));
    auto mapped = map->AddEffect(makeEffect(P::SettingsEffectInvert()), FRAME, 3 * FRAME);
    ASSERT_TRUE(mapped);
    const Pixels plain = PixelsOf(patternFrame());
    std::vector<bool> inverted;
    for (int i = 0; i < 4; ++i) {
        auto frame = map->Read();
        ASSERT_TRUE(frame);
        const Pixels pixels = PixelsOf(frame);
        if (pixels == plain) {
            inverted.push_back(false);
            continue;
        }
        EXPECT_EQ(pixels[0], (Pixel{255, 255, std::uint8_t(255 - 30), 255})) << "frame " << i;
        inverted.push_back(true);
    }
    EXPECT_EQ(inverted, (std::vector<bool>{false, true, true, false}));
}

TEST(CatalogueEffectRangeTest, RefusesSettingsOfAnotherEffect) {
    auto effect = makeEffect(P::SettingsEffectInvert());
    EXPECT_THROW(effect->SetSettings(P::SettingsEffectMirror()), P::FilterException);
}

// Each of the six flares (0 to 5, as the settings factory maps the
// catalogue's presets) shines; values outside leave the picture alone.
TEST(CatalogueEffectRangeTest, EveryLensFlarePresetShinesAndNoOtherValue) {
    for (int preset = -1; preset <= 6; ++preset) {
        P::SettingsEffectLensFlare settings;
        settings.preset = preset;
        auto frame = patternFrame();
        makeEffect(settings)->Process(frame);
        const bool shines = preset >= 0 && preset <= 5;
        EXPECT_EQ(PixelsOf(frame) != PixelsOf(patternFrame()), shines) << preset;
    }
}

}  // namespace
