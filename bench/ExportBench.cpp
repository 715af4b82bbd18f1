// Plain cuts of H.264 clips, 1080p to 720p and 4K to 1080p and to 4K: decode,
// scale and encode with libx264 (preset fast) into MP4, by the engine's stream processor and by
// the ffmpeg command doing the same with the same settings and threads, side
// by side in the same run.
#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IMuxerFactory.h>
#include <engine/IProcessingEvents.h>
#include <engine/IStreamProcessor.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/formats/FormatDescription.h>

#include <basekit/ioPath.h>

#include "TestPatternClips.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using namespace Korvel;

struct Output {
    int width;
    int height;
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class Failure final : public Proc::IProcessingEvents {
public:
    void OnException(std::exception_ptr error) override { error_ = error; }
    void OnProgress(int, long long, long long, int, int) override {}
    void OnStart() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStop() override {}
    void Check() const {
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    std::exception_ptr error_;
};

double engineFps(const Bench::Clip& clip, const std::string& source, Output output, const std::string& target) {
    const auto start = Clock::now();
    auto& core = Core::CoreManager::Instance();
    auto decoder = core.GetCodecFactory()->CreateVideoDecoder(ClientAPI::OpenSource(ioPath(source))->GetStream(0));

    Core::Property video(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    video[Conf::IFormatCodec::TAG_CODEC_ID].SetString(Conf::IFormatCodecVideo::CODEC_ID_H264);
    video[Conf::IFormatCodecVideo::TAG_WIDTH].SetInt64(output.width);
    video[Conf::IFormatCodecVideo::TAG_HEIGHT].SetInt64(output.height);
    video[Conf::IFormatCodec::TAG_CODEC_PARAMS][Conf::IFormatCodec::TAG_PRESET].SetString(
        Conf::IFormatCodecVideo::TAG_X264_PRESET_FAST);
    Core::Property file(Conf::IFormatFile::TAG_FORMAT_FILE);
    file[Conf::IFormatFile::TAG_CONTAINER].SetString(Conf::IFormatFile::FORMAT_MP4);

    auto muxer = core.GetMuxerFactory()->CreateMuxer(Conf::FormatFileDescription::Create(file, {}),
                                                     Core::DataOutputFF::Create(ioPath(target)));
    auto encoder = core.GetCodecFactory()->CreateVideoEncoder(
        decoder, Conf::FormatCodecVideoDescription::Create(video, {}));
    auto processor = Proc::CreateStreamProcessor({encoder}, muxer);
    Failure failure;
    processor->SetEventsHandler(&failure);
    processor->Start();
    processor->WaitUntilStopped();
    failure.Check();
    if (processor->GetProgress() != 100 || processor->GetPosition() < clip.seconds * 1'000'000LL - 100'000)
        throw std::runtime_error("The engine did not write the whole clip");
    return Bench::FramesOf(clip) / seconds(start);
}

double ffmpegFps(const Bench::Clip& clip, const std::string& source, Output output, const std::string& target) {
    const std::string command = "ffmpeg -nostdin -v error -y -i '" + source + "' -an -vf scale=" +
                                std::to_string(output.width) + ":" + std::to_string(output.height) +
                                ":flags=bicubic -c:v libx264 -preset fast '" + target + "'";
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg failed: " + command);
    return Bench::FramesOf(clip) / seconds(start);
}

void BM_CutToH264AgainstFfmpeg(benchmark::State& state, Bench::Clip clip, Output output) {
    const std::string source = Bench::MakeClip(clip);
    const std::string engineOut = Test::FixtureFolder() + "/bench_export_engine.mp4";
    const std::string ffmpegOut = Test::FixtureFolder() + "/bench_export_ffmpeg.mp4";
    double engine = 0;
    double ffmpeg = 0;
    for (auto _ : state) {
        engine += engineFps(clip, source, output, engineOut);
        ffmpeg += ffmpegFps(clip, source, output, ffmpegOut);
    }
    std::remove(engineOut.c_str());
    std::remove(ffmpegOut.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(Bench::FramesOf(clip));
    state.counters["engine_fps"] = engine / runs;
    state.counters["ffmpeg_fps"] = ffmpeg / runs;
    state.counters["ratio"] = engine / ffmpeg;
}
BENCHMARK_CAPTURE(BM_CutToH264AgainstFfmpeg, 1080p_to_720p, Bench::Clip{"bench_1080p.mp4", "1920x1080", 30, 10, "libx264"},
                  Output{1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_CutToH264AgainstFfmpeg, 4k_to_1080p, Bench::Clip{"bench_4k30.mp4", "3840x2160", 30, 4, "libx264"},
                  Output{1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_CutToH264AgainstFfmpeg, 4k_to_4k, Bench::Clip{"bench_4k30.mp4", "3840x2160", 30, 4, "libx264"},
                  Output{3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
