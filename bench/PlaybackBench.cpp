// Real-time playback of a 10-second 1080p30 H.264 clip through the decoder,
// the player core and the OpenGL window (with the SDL audio output as the
// clock), on two cores: frames dropped and how late the frames came against
// the clip's own timing. Run under xvfb-run with SDL_AUDIODRIVER=dummy.
#include <playdeck/Control.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>
#include <soundsink/IAudioOutputDevice.h>

#include <playbackcore/IAudioRenderer.h>

#include <CounterClip.h>

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

namespace {

using Korvel::Player::Control;

constexpr int FPS = 30;
constexpr int SECONDS = 10;

// Notes when each frame is handed to the window, then hands it on.
class Timing final : public Korvel::Player::IVideoRenderer {
public:
    explicit Timing(Korvel::Player::IVideoRenderer& window) : window_(window) { clock_.start(); }
    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override {
        if (frame) {
            std::lock_guard<std::mutex> lock(mutex_);
            shown.emplace_back(Korvel::Test::CounterOf(*frame), clock_.nsecsElapsed() / 1000);
        }
        window_.DisplayImage(std::move(frame));
    }
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> image, AlignmentFlag alignment) override {
        window_.DisplayOverlayImage(std::move(image), alignment);
    }
    void PrepareForRender(unsigned int width, unsigned int height) override { window_.PrepareForRender(width, height); }

    std::mutex mutex_;  // protects shown
    std::vector<std::pair<int, qint64>> shown;  // counter, µs

private:
    Korvel::Player::IVideoRenderer& window_;
    QElapsedTimer clock_;
};

void BM_Play1080p30(benchmark::State& state) {
    const std::string clip = Korvel::Test::CounterClip(1920, 1080, FPS, SECONDS);
    for (auto _ : state) {
        Korvel::Player::VideoPlaybackOpenglWindow window;
        window.resize(960, 540);
        window.show();
        const boost::intrusive_ptr<Timing> timing(new Timing(window));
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
            QElapsedTimer bound;
            bound.start();
            while (control.mediaState() != Control::EndOfMedia && bound.elapsed() < 3 * SECONDS * 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            control.setRenderers(nullptr, nullptr);
        }
        std::set<int> distinct;
        double lateness = 0;
        {
            std::lock_guard<std::mutex> lock(timing->mutex_);
            const auto& shown = timing->shown;
            if (shown.empty()) {
                state.SkipWithError("no frame was shown");
                return;
            }
            // The first frame sets the time line; each later one is due
            // counter / FPS after it.
            const qint64 origin = shown.front().second - shown.front().first * 1000000LL / FPS;
            for (const auto& [counter, at] : shown) {
                distinct.insert(counter);
                lateness += std::max<qint64>(0, at - (origin + counter * 1000000LL / FPS));
            }
            lateness /= static_cast<double>(shown.size());
            state.SetIterationTime(static_cast<double>(shown.back().second - shown.front().second) / 1e6);
        }
        const double dropped = FPS * SECONDS - static_cast<double>(distinct.size());
        state.counters["dropped"] = dropped;
        state.counters["dropped_pct"] = 100.0 * dropped / (FPS * SECONDS);
        state.counters["avg_lateness_ms"] = lateness / 1000.0;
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
