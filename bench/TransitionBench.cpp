// Drawing one frame of each transition kind between two BGRA pictures, 1080p
// and 4K, on one core, at a progress where every kind is busy.
#include <engine/Settings.h>
#include <engine/transitions/Pictures.h>
#include <engine/transitions/TransitionRenderer.h>
#include <engine/transitions/TransitionRenderers.h>
#include <engine/transitions/SettingsTransitionBarnDoor.h>
#include <engine/transitions/SettingsTransitionBlinds.h>
#include <engine/transitions/SettingsTransitionBlur.h>
#include <engine/transitions/SettingsTransitionCircle.h>
#include <engine/transitions/SettingsTransitionCross.h>
#include <engine/transitions/SettingsTransitionCube.h>
#include <engine/transitions/SettingsTransitionDisintegrate.h>
#include <engine/transitions/SettingsTransitionFadeInFadeOut.h>
#include <engine/transitions/SettingsTransitionFlash.h>
#include <engine/transitions/SettingsTransitionKenBurns.h>
#include <engine/transitions/SettingsTransitionLens.h>
#include <engine/transitions/SettingsTransitionMatrix.h>
#include <engine/transitions/SettingsTransitionMosaic.h>
#include <engine/transitions/SettingsTransitionOrigamiFlips.h>
#include <engine/transitions/SettingsTransitionOrigamiPleats.h>
#include <engine/transitions/SettingsTransitionOrigamiValley.h>
#include <engine/transitions/SettingsTransitionPageturn.h>
#include <engine/transitions/SettingsTransitionPieces.h>
#include <engine/transitions/SettingsTransitionPinwheel.h>
#include <engine/transitions/SettingsTransitionPixels.h>
#include <engine/transitions/SettingsTransitionPush.h>
#include <engine/transitions/SettingsTransitionPuzzle.h>
#include <engine/transitions/SettingsTransitionRadial.h>
#include <engine/transitions/SettingsTransitionRipple.h>
#include <engine/transitions/SettingsTransitionRippleSmooth.h>
#include <engine/transitions/SettingsTransitionRoll.h>
#include <engine/transitions/SettingsTransitionScale.h>
#include <engine/transitions/SettingsTransitionShatter.h>
#include <engine/transitions/SettingsTransitionSlide.h>
#include <engine/transitions/SettingsTransitionSlidingDoor.h>
#include <engine/transitions/SettingsTransitionSmear.h>
#include <engine/transitions/SettingsTransitionSnake.h>
#include <engine/transitions/SettingsTransitionSpin.h>
#include <engine/transitions/SettingsTransitionSpiral.h>
#include <engine/transitions/SettingsTransitionTwist.h>
#include <engine/transitions/SettingsTransitionWaterbrush.h>
#include <engine/transitions/SettingsTransitionWipe.h>
#include <engine/transitions/SettingsTransitionZoom.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Korvel::Proc;

struct Size {
    int width;
    int height;
};

std::vector<std::uint8_t> picture(Size size, unsigned seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 4);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = std::uint8_t(byte(random));
        pixels[i + 1] = std::uint8_t(byte(random));
        pixels[i + 2] = std::uint8_t(byte(random));
        pixels[i + 3] = 255;
    }
    return pixels;
}

template <class S>
std::pair<std::string, std::function<std::unique_ptr<Settings>()>> kind(std::string name,
                                                                        std::function<void(S&)> setUp = {}) {
    return {std::move(name), [setUp] {
                auto settings = std::make_unique<S>();
                if (setUp)
                    setUp(*settings);
                return std::unique_ptr<Settings>(std::move(settings));
            }};
}

// The kinds with the values of typical presets.
const std::vector<std::pair<std::string, std::function<std::unique_ptr<Settings>()>>>& kinds() {
    static const std::vector<std::pair<std::string, std::function<std::unique_ptr<Settings>()>>> all = {
        kind<SettingsTransitionFadeInFadeOut>("FadeInFadeOut"),
        kind<SettingsTransitionKenBurns>("KenBurns"),
        kind<SettingsTransitionBlur>("Blur"),
        kind<SettingsTransitionOrigamiPleats>("OrigamiPleats"),
        kind<SettingsTransitionOrigamiValley>("OrigamiValley"),
        kind<SettingsTransitionOrigamiFlips>("OrigamiFlips"),
        kind<SettingsTransitionSmear>("Smear"),
        kind<SettingsTransitionSmear>("SmearRight", [](auto& s) { s.SetDirection(3); }),
        kind<SettingsTransitionSmear>("SmearRightDown", [](auto& s) { s.SetDirection(6); }),
        kind<SettingsTransitionBarnDoor>("BarnDoor"),
        kind<SettingsTransitionCircle>("Circle"),
        kind<SettingsTransitionSlidingDoor>("SlidingDoor"),
        kind<SettingsTransitionSlide>("Slide", [](auto& s) { s.direction = 4; }),
        kind<SettingsTransitionRadial>("Radial"),
        kind<SettingsTransitionWipe>("Wipe", [](auto& s) { s.direction = 7; }),
        kind<SettingsTransitionMatrix>("Matrix", [](auto& s) { s.SetBlockCount(15); }),
        kind<SettingsTransitionRipple>("Ripple"),
        kind<SettingsTransitionSnake>("Snake"),
        kind<SettingsTransitionZoom>("Zoom", [](auto& s) { s.SetType(2); }),
        kind<SettingsTransitionScale>("Scale"),
        kind<SettingsTransitionBlinds>("Blinds"),
        kind<SettingsTransitionPush>("Push"),
        kind<SettingsTransitionLens>("Lens", [](auto& s) { s.SetType(2); }),
        kind<SettingsTransitionSpiral>("Spiral", [](auto& s) { s.SetType(2); }),
        kind<SettingsTransitionDisintegrate>("Disintegrate"),
        kind<SettingsTransitionShatter>("Shatter", [](auto& s) { s.SetNum(8); }),
        kind<SettingsTransitionRippleSmooth>("RippleSmooth"),
        kind<SettingsTransitionPinwheel>("Pinwheel", [](auto& s) { s.SetNum(13); }),
        kind<SettingsTransitionRoll>("Roll"),
        kind<SettingsTransitionTwist>("Twist", [](auto& s) { s.SetType(5); }),
        kind<SettingsTransitionWaterbrush>("Waterbrush", [](auto& s) { s.SetType(1); }),
        kind<SettingsTransitionPageturn>("Pageturn", [](auto& s) { s.SetType(1); }),
        kind<SettingsTransitionCross>("Cross"),
        kind<SettingsTransitionPieces>("Pieces"),
        kind<SettingsTransitionPixels>("Pixels"),
        kind<SettingsTransitionFlash>("Flash"),
        kind<SettingsTransitionSpin>("Spin"),
        kind<SettingsTransitionCube>("Cube"),
        kind<SettingsTransitionPuzzle>("Puzzle"),
        kind<SettingsTransitionMosaic>("Mosaic"),
    };
    return all;
}

void transition(benchmark::State& state, std::size_t index, Size size) {
    const std::vector<std::uint8_t> a = picture(size, 1);
    const std::vector<std::uint8_t> b = picture(size, 2);
    std::vector<std::uint8_t> out(a.size());
    const int width = size.width;
    const int height = size.height;
    const int stride = width * 4;
    const auto settings = kinds()[index].second();
    auto renderer = Korvel::FF::CreateTransitionRenderer(*settings);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    Korvel::FF::TransitionPictures pictures{{a.data(), stride, width, height},
                                            {b.data(), stride, width, height},
                                            {out.data(), stride, width, height}};
    // Progress moves over the middle, as in playback; the first call makes
    // the tables that a kind keeps per picture size.
    renderer->Render(pictures, 0.5);
    double progress = 0.3;
    for (auto _ : state) {
        renderer->Render(pictures, progress);
        benchmark::DoNotOptimize(out.data());
        progress = progress >= 0.7 ? 0.3 : progress + 0.01;
    }
}

const bool registered = [] {
    for (const auto& [name, size] : {std::pair{"transition1080p/", Size{1920, 1080}},
                                     std::pair{"transition4k/", Size{3840, 2160}}})
        for (std::size_t i = 0; i < kinds().size(); ++i)
            benchmark::RegisterBenchmark((name + kinds()[i].first).c_str(), transition, i, size)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
