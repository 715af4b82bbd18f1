// Decoding H.264 and HEVC files, 1080p and 4K, landscape and a phone's
// portrait, to BGRA frames, against the ffmpeg command doing the same work on
// the same file in the same run; and seeking a 4K60 clip to random frames.
// Pin with taskset to a core count.
#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>
#include <engine/frames/BgraConverter.h>

#include <basekit/ioPath.h>

#include "TestPatternClips.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using Bench::Clip;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Frames per second of the engine's decoder and BGRA conversion.
double engineFps(const std::string& path, long long& frames) {
    const auto start = Clock::now();
    auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    auto stream = Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(source->GetStream(0));
    Korvel::FF::BgraConverter converter;
    std::vector<std::uint8_t> pixels;
    frames = 0;
    while (auto frame = stream->Read()) {
        const auto info = frame->GetFrameInfo();
        pixels.resize(static_cast<std::size_t>(info.width) * info.height * 4);
        converter.Convert(*frame, pixels.data(), static_cast<int>(info.width * 4));
        benchmark::DoNotOptimize(pixels.data());
        ++frames;
    }
    return frames / seconds(start);
}

double ffmpegFps(const std::string& path, long long frames) {
    const std::string command = "ffmpeg -nostdin -v error -i '" + path + "' -pix_fmt bgra -f null -";
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg failed: " + command);
    return frames / seconds(start);
}

void BM_DecodeToBgraAgainstFfmpeg(benchmark::State& state, Clip clip) {
    const std::string path = Bench::MakeClip(clip);
    double engine = 0;
    double ffmpeg = 0;
    long long frames = 0;
    for (auto _ : state) {
        engine += engineFps(path, frames);
        ffmpeg += ffmpegFps(path, frames);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["engine_fps"] = engine / runs;
    state.counters["ffmpeg_fps"] = ffmpeg / runs;
    state.counters["ratio"] = engine / ffmpeg;
}
#define KORVEL_DECODE_BENCH(label, ...)                                          \
    BENCHMARK_CAPTURE(BM_DecodeToBgraAgainstFfmpeg, label, Clip{__VA_ARGS__}) \
        ->Unit(benchmark::kMillisecond)                                           \
        ->UseRealTime()                                                           \
        ->Iterations(3)
KORVEL_DECODE_BENCH(h264_1920x1080, "bench_1080p.mp4", "1920x1080", 30, 10, "libx264");
// 1080 pixels wide: rows that end inside the scaler's blocks of pixels.
KORVEL_DECODE_BENCH(h264_portrait_1080x1920, "bench_portrait.mp4", "1080x1920", 30, 10, "libx264");
KORVEL_DECODE_BENCH(h264_3840x2160_30, "bench_4k30.mp4", "3840x2160", 30, 4, "libx264");
KORVEL_DECODE_BENCH(h264_3840x2160_60, "bench_4k60.mp4", "3840x2160", 60, 4, "libx264");
KORVEL_DECODE_BENCH(h264_portrait_2160x3840, "bench_4k_portrait.mp4", "2160x3840", 30, 4, "libx264");
KORVEL_DECODE_BENCH(hevc_3840x2160_30, "bench_4k30_hevc.mp4", "3840x2160", 30, 4, "libx265");

// Seeking to a random frame and converting it, as the player shows it, with
// the frame's start checked against the target.
void BM_SeekToRandomFrame(benchmark::State& state, Clip clip, int keySeconds) {
    const std::string path = Bench::MakeClip(clip, keySeconds);
    auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    auto stream = Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(source->GetStream(0));
    Korvel::FF::BgraConverter converter;
    std::vector<std::uint8_t> pixels;
    const long long frames = Bench::FramesOf(clip);
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> pick(0, frames - 1);
    double worst = 0;
    const auto decoded = [&] { return stream->GetStatistic()["Frames"].GetInt64(); };
    const long long decodedBefore = decoded();
    for (auto _ : state) {
        const long long frame = pick(random);
        // The middle of the frame's span.
        const long long target = (frame * 2 + 1) * 1'000'000 / (clip.rate * 2);
        const auto start = Clock::now();
        stream->RequestSeek(target, nullptr);
        stream->DoSeek();
        auto shown = stream->GetSeekResult() ? stream->Read() : nullptr;
        if (!shown) {
            state.SkipWithError("the seek found no frame");
            return;
        }
        const auto info = shown->GetFrameInfo();
        pixels.resize(static_cast<std::size_t>(info.width) * info.height * 4);
        converter.Convert(*shown, pixels.data(), static_cast<int>(info.width * 4));
        worst = std::max(worst, seconds(start));
        if (shown->GetTime() > target || shown->GetTime() + shown->GetDuration() <= target) {
            state.SkipWithError("the seek showed another frame");
            return;
        }
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["decoded_per_seek"] = static_cast<double>(decoded() - decodedBefore) / state.iterations();
}
BENCHMARK_CAPTURE(BM_SeekToRandomFrame, h264_3840x2160_60_key4s,
                  Clip{"bench_4k60_key4s.mp4", "3840x2160", 60, 12, "libx264"}, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
