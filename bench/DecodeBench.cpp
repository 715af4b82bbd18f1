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
#include <engine/core/WaitedOnThread.h>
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

// Frames per second of the engine's decoder and BGRA conversion, on a
// thread marked as the player marks its own.
double engineFps(const std::string& path, long long& frames) {
    const Korvel::WaitedOnThread waitedOn;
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
// the frame's start checked against the target; then to the frames just
// before each key frame, the farthest from the key frame they decode from,
// and ffmpeg's own frame-exact seek (a command per seek) to the same frames.
void BM_SeekToRandomFrame(benchmark::State& state, Clip clip, int keySeconds) {
    const Korvel::WaitedOnThread waitedOn;
    const std::string path = Bench::MakeClip(clip, keySeconds);
    auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    auto stream = Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(source->GetStream(0));
    Korvel::FF::BgraConverter converter;
    std::vector<std::uint8_t> pixels;
    const long long frames = Bench::FramesOf(clip);
    // The middle of a frame's span.
    const auto middleOf = [&](long long frame) { return (frame * 2 + 1) * 1'000'000 / (clip.rate * 2); };
    // Seconds to show the frame at `target`; negative when another shows.
    const auto show = [&](long long target) {
        const auto start = Clock::now();
        stream->RequestSeek(target, nullptr);
        stream->DoSeek();
        auto shown = stream->GetSeekResult() ? stream->Read() : nullptr;
        if (!shown)
            return -1.0;
        const auto info = shown->GetFrameInfo();
        pixels.resize(static_cast<std::size_t>(info.width) * info.height * 4);
        converter.Convert(*shown, pixels.data(), static_cast<int>(info.width * 4));
        const double taken = seconds(start);
        return shown->GetTime() > target || shown->GetTime() + shown->GetDuration() <= target ? -1.0 : taken;
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> pick(0, frames - 1);
    double worst = 0;
    const auto decoded = [&] { return stream->GetStatistic()["Frames"].GetInt64(); };
    const long long decodedBefore = decoded();
    for (auto _ : state) {
        const double taken = show(middleOf(pick(random)));
        if (taken < 0) {
            state.SkipWithError("the seek showed another frame or none");
            return;
        }
        worst = std::max(worst, taken);
    }
    const double decodedPerSeek = static_cast<double>(decoded() - decodedBefore) / state.iterations();
    double engineBeforeKey = 0;
    double ffmpegBeforeKey = 0;
    const long long keyFrames = static_cast<long long>(clip.rate) * keySeconds;
    for (long long key = keyFrames; key <= frames; key += keyFrames) {
        const long long target = middleOf(key - 1);
        // Elsewhere first, so that nothing decoded is at hand.
        show(middleOf(0));
        const double taken = show(target);
        if (taken < 0) {
            state.SkipWithError("the seek before a key frame showed another frame or none");
            return;
        }
        engineBeforeKey = std::max(engineBeforeKey, taken);
        const std::string command = "ffmpeg -nostdin -v error -ss " + std::to_string(target / 1e6) + " -i '" + path +
                                    "' -frames:v 1 -pix_fmt bgra -f null -";
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("ffmpeg failed: " + command).c_str());
            return;
        }
        ffmpegBeforeKey = std::max(ffmpegBeforeKey, seconds(start));
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["decoded_per_seek"] = decodedPerSeek;
    state.counters["before_key_worst_ms"] = engineBeforeKey * 1000;
    state.counters["ffmpeg_worst_ms"] = ffmpegBeforeKey * 1000;
    // How many times faster the engine's worst seek is than ffmpeg's.
    state.counters["ratio"] = ffmpegBeforeKey / std::max(worst, engineBeforeKey);
}
BENCHMARK_CAPTURE(BM_SeekToRandomFrame, h264_3840x2160_60_key4s,
                  Clip{"bench_4k60_key4s.mp4", "3840x2160", 60, 12, "libx264"}, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
