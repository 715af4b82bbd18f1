// Decoding 1080p H.264 files, landscape and a phone's portrait, to BGRA
// frames, against the ffmpeg command doing the same work on the same file in
// the same run.
#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>
#include <engine/frames/BgraConverter.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

std::string fixture(const std::string& name, const std::string& size) {
    return Korvel::Test::MakeWithFfmpeg(
        name, {"-f", "lavfi", "-i", "testsrc2=s=" + size + ":r=30:d=10", "-c:v", "libx264", "-preset", "veryfast",
               "-pix_fmt", "yuv420p", "-bf", "2", "-g", "30"});
}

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

void BM_DecodeH264ToBgraAgainstFfmpeg(benchmark::State& state, const char* name, const char* size) {
    const std::string path = fixture(name, size);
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
BENCHMARK_CAPTURE(BM_DecodeH264ToBgraAgainstFfmpeg, landscape_1920x1080, "bench_1080p.mp4", "1920x1080")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
// 1080 pixels wide: rows that end inside the scaler's blocks of pixels.
BENCHMARK_CAPTURE(BM_DecodeH264ToBgraAgainstFfmpeg, portrait_1080x1920, "bench_portrait.mp4", "1080x1920")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
