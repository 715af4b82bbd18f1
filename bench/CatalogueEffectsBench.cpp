// Each catalogue video effect and the colour and censor tools' effects on
// 1080p BGRA frames, on the cores the bench may run on (most kernels keep
// to one): milliseconds per frame. For the effects that are libavfilter chains, the `ffmpeg`
// command runs the same chain in the same run over the same picture: its
// cost per frame is the time with the chain less the time with a null
// filter, and `ratio` is ours over its. Both sides take the best of a few
// runs taken in turns, so that a busy moment of the machine does not decide
// the ratio.
#include <engine/core/CoreManager.h>
#include <engine/effects/GraphDescriptions.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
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
#include <engine/effects/SettingsEffectMagicEnhance.h>
#include <engine/effects/SettingsEffectMask.h>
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
#include <engine/effects/VideoFrames.h>
#include <engine/frames/DataVideoFF.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace P = Korvel::Proc;

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr long long FRAME = 40000;

boost::intrusive_ptr<P::IDataVideo> patternFrame() {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = WIDTH;
    frame->height = HEIGHT;
    frame->sample_aspect_ratio = {1, 1};
    av_frame_get_buffer(frame.get(), 32);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            std::uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 4;
            p[0] = std::uint8_t(x / 8);
            p[1] = std::uint8_t(y / 5);
            p[2] = ((x / 64 + y / 64) % 2) ? 220 : 40;
            p[3] = 255;
        }
    return P::DataVideoFF::Wrap(std::move(frame), 0, FRAME);
}

// The pattern picture as one raw BGRA frame in a file, for the ffmpeg
// command to loop over; removed at exit.
const std::string& patternFile() {
    static const struct File {
        File() : path(std::filesystem::temp_directory_path() / ("catalogue_effects_bench_" + std::to_string(getpid()) + ".bgra")) {
            const auto frame = patternFrame();
            const AVFrame& picture = Korvel::FF::FrameOf(*frame);
            std::ofstream out(path, std::ios::binary);
            for (int y = 0; y < HEIGHT; ++y)
                out.write(reinterpret_cast<const char*>(picture.data[0] + y * picture.linesize[0]), WIDTH * 4);
        }
        ~File() { std::filesystem::remove(path); }
        std::filesystem::path path;
        std::string name = path.string();
    } file;
    return file.name;
}

// Seconds that `ffmpeg` takes to run `chain` over `frames` pattern frames
// on one thread; negative when it fails.
double ffmpegSeconds(const std::string& chain, int frames) {
    const std::string command = "ffmpeg -v error -nostdin -threads 1 -filter_threads 1 -stream_loop -1 -f rawvideo "
                                "-pixel_format bgra -video_size " + std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) +
                                " -framerate 25 -i \"" + patternFile() + "\" -vf \"format=bgra," + chain +
                                ",format=bgra\" -frames:v " + std::to_string(frames) + " -f null - 2>&1";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
        std::fputs(line, stderr);
    if (pclose(pipe) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best per-frame milliseconds of a few runs of `ours` (over a count of
// frames) and of `chain` in the ffmpeg command, taken in turns so that the
// machine's busy moments fall on both; theirs is negative when the
// command fails.
std::pair<double, double> bestOfTurns(const std::function<void(int frames)>& ours, const std::string& chain) {
    constexpr int runs = 5;
    constexpr int frames = 60;
    double mine = 1e9, with = 1e9, without = 1e9;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        ours(frames);
        mine = std::min(mine, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const double withChain = ffmpegSeconds(chain, frames);
        const double withNull = ffmpegSeconds("null", frames);
        if (withChain < 0 || withNull < 0)
            return {mine * 1000 / frames, -1};
        with = std::min(with, withChain);
        without = std::min(without, withNull);
    }
    return {mine * 1000 / frames, (with - without) * 1000 / frames};
}

void runEffect(benchmark::State& state, const P::Settings& settings, const std::string& chain) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(settings.GetClassId(),
                                                                                             P::ImplNames::OGL);
    if (!effect) {
        state.SkipWithError("no effect");
        return;
    }
    effect->SetSettings(settings);
    const auto input = patternFrame();
    // The first frame builds the filter chain and the kernels' tables.
    auto first = input->RetimedCopy(0, FRAME);
    effect->Process(first);
    long long time = FRAME;
    for (auto _ : state) {
        auto frame = input->RetimedCopy(time, FRAME);
        effect->Process(frame);
        benchmark::DoNotOptimize(frame.get());
        time += FRAME;
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    if (!chain.empty()) {
        state.SetLabel(chain);
        const auto [ours, theirs] = bestOfTurns(
            [&](int frames) {
                for (int i = 0; i < frames; ++i) {
                    auto frame = input->RetimedCopy(i * FRAME, FRAME);
                    effect->Process(frame);
                }
            },
            chain);
        state.counters["ffmpeg_ms"] = theirs;
        state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;  // 0 when the ffmpeg command fails
    }
}

template <class S>
std::shared_ptr<S> settingsOf(const std::function<void(S&)>& fill) {
    auto settings = std::make_shared<S>();
    if (fill)
        fill(*settings);
    return settings;
}

// An effect of this engine's own code.
template <class S>
void addPixel(const char* name, const std::function<void(S&)>& fill) {
    auto settings = settingsOf(fill);
    benchmark::RegisterBenchmark(name, [settings](benchmark::State& state) { runEffect(state, *settings, {}); })
        ->Unit(benchmark::kMillisecond);
}

// A libavfilter chain, measured against the ffmpeg command too.
template <class S>
void addGraph(const char* name, const std::function<void(S&)>& fill) {
    auto settings = settingsOf(fill);
    benchmark::RegisterBenchmark(name, [settings](benchmark::State& state) {
        runEffect(state, *settings, Korvel::FF::GraphDescription(*settings, WIDTH, HEIGHT));
    })->Unit(benchmark::kMillisecond);
}

std::shared_ptr<P::ImageHandler> sprite() {
    static std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
    auto image = std::make_shared<P::ImageHandler>();
    image->width = 64;
    image->height = 64;
    image->data = pixels.data();
    return image;
}

// A mask's region over the top-left quarter of the picture.
P::SettingsEffectMask::FrameMask quarterFrame(int shape, int method) {
    P::SettingsEffectMask::FrameMask frame;
    frame.shape = shape;
    frame.method = method;
    frame.transform.m11 = 0.5;
    frame.transform.m22 = 0.5;
    return frame;
}

// The catalogue's default settings, or its first preset.
const bool registered = [] {
    addGraph<P::SettingsEffectBlurGaussian>("Blur", {});
    addGraph<P::SettingsEffectMotionBlur>("MotionBlur", {});
    addGraph<P::SettingsEffectBokehBlur>("BokehBlur", [](auto& s) { s.SetParams(0.045, 5.0, 0.575); });
    addGraph<P::SettingsEffectInvert>("Invert", {});
    addGraph<P::SettingsEffectAddNoize>("AddNoize", {});
    addGraph<P::SettingsEffectMosaic>("Mosaic", {});
    addGraph<P::SettingsEffectColorSelect>("ColorSelect", [](auto& s) { s.red = 220; });
    addGraph<P::SettingsEffectColorFilter>("ColorFilter", [](auto& s) { s.preset = 5; });
    addGraph<P::SettingsEffectRetroColors>("RetroColors", {});
    addPixel<P::SettingsEffectErosion>("Erosion", {});
    addPixel<P::SettingsEffectFindEdges>("FindEdges", {});
    addPixel<P::SettingsEffectMirror>("Mirror", {});
    addPixel<P::SettingsEffectPosterize>("Posterize", {});
    addPixel<P::SettingsEffectStripes>("Stripes", {});
    addPixel<P::SettingsEffectVignetteFilter>("Vignette", [](auto& s) { s.fit = 1; });
    addPixel<P::SettingsEffectFilmStrip>("FilmStrip", {});
    addPixel<P::SettingsEffectFishEye>("FishEye", {});
    addPixel<P::SettingsEffectOilPaint>("OilPaint", [](auto& s) { s.radius = 3; });
    addPixel<P::SettingsEffectGlassMosaic>("GlassMosaic", {});
    addPixel<P::SettingsEffectDiffuse>("Diffuse", {});
    addPixel<P::SettingsEffectTwirl>("Twirl", {});
    addPixel<P::SettingsEffectVertigo>("Vertigo", {});
    addPixel<P::SettingsEffectVHS>("VHS", {});
    addPixel<P::SettingsEffectCameraShake>("CameraShake", {});
    addPixel<P::SettingsEffectHalfTone>("HalfTone", {});
    addPixel<P::SettingsEffectColorBrush>("ColorBrush", {});
    addPixel<P::SettingsEffectPopArt>("PopArt", [](auto& s) { s.SetParams(2, 15, 0.7, 0.96, 0.1, 0.1875); });
    addPixel<P::SettingsEffectColorMixBurn>("ColorMixBurn", {});
    addPixel<P::SettingsEffectColorMixExchange>("ColorMixExchange", [](auto& s) { s.color = P::Color(200, 120, 40, 0); });
    addPixel<P::SettingsEffectSharpen>("Sharpen", {});
    addPixel<P::SettingsEffectRetroArtefacts>("RetroArtefacts", [](auto& s) {
        s.shake = s.vignetting = true;
        s.grain = s.scratches = s.rollerTrack = 50;
    });
    addPixel<P::SettingsEffectLensFlare>("LensFlare", [](auto& s) { s.preset = 1; });
    addPixel<P::SettingsEffectLightLeaks>("LightLeaks", {});
    addPixel<P::SettingsEffectTiltShiftRMK>("TiltShift", {});
    addPixel<P::SettingsEffectFlyingObjects>("FlyingObjects", [](auto& s) {
        s.SetImage(sprite());
        s.SetObjectsCount(60);
        s.SetScale(0.75);
    });
    // The colour tool with a hand-set look and its automatic corrections.
    addPixel<P::SettingsEffectMagicEnhance>("ColourCorrection", [](auto& s) {
        s.autoContrast = 1;
        s.autoWhiteBalance = 1;
        s.SetBrightness(10);
        s.SetSaturation(1.2);
        s.SetTemperature(15);
    });
    // The censor tool's default: a rectangle over a quarter of the picture,
    // pixelated; and the highlight's blur around an ellipse.
    addPixel<P::SettingsEffectMask>("ConcealMask", [](auto& s) {
        s.pixelSize = 0.1;
        s.frames.push_back(quarterFrame(0, 2));
    });
    addPixel<P::SettingsEffectMask>("HighlightMask", [](auto& s) {
        s.mode = P::SettingsEffectMask::MODE_HIGHLIGHT;
        s.method = 1;
        s.frames.push_back(quarterFrame(1, 0));
    });
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
