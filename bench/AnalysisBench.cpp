// Beat analysis of a 3-minute stereo AAC track and scene analysis of a
// 1-minute 1080p H.264 clip, decoding included, as multiples of real time.
#include <logic/VideoAnalysis/VideoAnalysisImpl.h>

#include <beatfinder/Analyzer.h>

#include <interface/Types/String.h>

#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamAudio.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Clicks at 120 bpm over a quiet tone and noise, so that the spectrum is
// never empty.
std::string track() {
    const std::string sound =
        "0.6*if(lt(mod(t\\,0.5)\\,0.01)\\,sin(2*PI*2000*t)\\,0)+0.1*sin(2*PI*220*t)+0.02*(random(0)-0.5)";
    return Korvel::Test::MakeWithFfmpeg("bench_track_180s.m4a",
                                        {"-f", "lavfi", "-i", "aevalsrc=exprs=" + sound + "|" + sound + ":s=44100:d=180",
                                         "-c:a", "aac", "-b:a", "192k"});
}

std::string clip() {
    return Korvel::Test::MakeWithFfmpeg("bench_clip_60s_1080p.mp4",
                                        {"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=30:d=60", "-c:v", "libx264",
                                         "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "60"});
}

void BM_BeatAnalysis3MinStereo(benchmark::State& state) {
    const std::string path = track();
    double realTime = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
        auto stream =
            Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(source->GetStream(0));
        boost::intrusive_ptr<Korvel::Proc::BeatDetection::Analyzer> analyzer(
            new Korvel::Proc::BeatDetection::Analyzer(stream, *Korvel::Core::CoreManager::Instance().GetFilterFactory()));
        analyzer->Start();
        const auto beats = analyzer->Beats();
        if (beats.size() < 300)
            throw std::runtime_error("the bench track lost its beats");
        realTime = 180.0 / seconds(start);
    }
    state.counters["x_realtime"] = realTime;
}
BENCHMARK(BM_BeatAnalysis3MinStereo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SceneAnalysis1Min1080p(benchmark::State& state) {
    const Types::String path(QString::fromStdString(clip()));
    double realTime = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        VideoAnalysis::VideoAnalysisImpl job(path);
        job.execute(nullptr);
        if (job.failed() || job.scores().size() != 1800)
            throw std::runtime_error("the bench clip was not analysed");
        realTime = 60.0 / seconds(start);
    }
    state.counters["x_realtime"] = realTime;
}
BENCHMARK(BM_SceneAnalysis1Min1080p)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
