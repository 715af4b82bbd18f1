// Real-time playback of a 10-second 1080p30 H.264 clip through the decoder,
// the player core and the OpenGL window (with the SDL audio output as the
// clock), on two cores: frames dropped and how late the frames came against
// the clip's own timing. Run under xvfb-run with SDL_AUDIODRIVER=dummy.
#include <playdeck/Control.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>
#include <soundsink/IAudioOutputDevice.h>

#include <playbackcore/IAudioRenderer.h>

#include "FrameTiming.h"

#include <CounterClip.h>
#include <EventLoop.h>

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <sched.h>

namespace {

using Korvel::Player::Control;

constexpr int FPS = 30;
constexpr int SECONDS = 10;

void BM_Play1080p30(benchmark::State& state) {
    const std::string clip = Korvel::Test::CounterClip(1920, 1080, FPS, SECONDS);
    for (auto _ : state) {
        Korvel::Player::VideoPlaybackOpenglWindow window;
        window.resize(960, 540);
        window.show();
        const boost::intrusive_ptr<Bench::FrameTiming> timing(new Bench::FrameTiming(window, FPS));
        const auto device = Korvel::Player::CreateAudioOutputDevice();
        int draws = 0;
        QObject::connect(&window, &Korvel::Player::VideoPlaybackOpenglWindow::imageDrawEnd, [&] { ++draws; });
        {
            Control control;
            control.setRenderers(timing.get(), device->GetRenderer().get());
            const auto streams = Korvel::Test::OpenClipStreams(clip);
            control.setStreams(streams.video, streams.audio);
            control.setStreamsAvailable(true);
            control.play();
            TestSupport::waitUntil([&] { return control.mediaState() == Control::EndOfMedia; },
                                   std::chrono::seconds(3 * SECONDS));
            control.setRenderers(nullptr, nullptr);
        }
        const Bench::FrameTiming::Figures figures = timing->figures();
        if (figures.frames == 0) {
            state.SkipWithError("no frame was shown");
            return;
        }
        state.SetIterationTime(figures.spanSeconds);
        const double dropped = FPS * SECONDS - figures.frames;
        state.counters["dropped"] = dropped;
        state.counters["dropped_pct"] = 100.0 * dropped / (FPS * SECONDS);
        state.counters["avg_lateness_ms"] = figures.averageLatenessMs;
        state.counters["start_delay_ms"] = figures.startDelayMs;
        state.counters["window_draws"] = draws;
    }
}
BENCHMARK(BM_Play1080p30)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // Two cores, as the goal is set for.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(0, &cores);
    CPU_SET(1, &cores);
    sched_setaffinity(0, sizeof(cores), &cores);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
