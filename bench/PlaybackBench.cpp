// Real-time playback of a 10-second 1080p30 H.264 clip through the decoder,
// the player core and the OpenGL window (with the SDL audio output as the
// clock), on two cores: frames dropped and how late the frames came against
// the sound and against the clip's own timing (see FrameTiming.h). Run under
// xvfb-run with SDL_AUDIODRIVER=dummy.
#include <playdeck/Control.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>
#include <soundsink/IAudioOutputDevice.h>

#include <playbackcore/IAudioRenderer.h>

#include "PlaybackReport.h"

#include <CounterClip.h>
#include <EventLoop.h>

#include <benchmark/benchmark.h>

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
        const auto device = Korvel::Player::CreateAudioOutputDevice();
        const boost::intrusive_ptr<Korvel::Player::IAudioRenderer> output = device->GetRenderer();
        const boost::intrusive_ptr<Bench::FrameTiming> timing(
            new Bench::FrameTiming(window, FPS, Bench::soundOf([&output] { return output.get(); })));
        int draws = 0;
        QObject::connect(&window, &Korvel::Player::VideoPlaybackOpenglWindow::imageDrawEnd, [&] { ++draws; });
        {
            Control control;
            control.setRenderers(timing.get(), output.get());
            const auto streams = Korvel::Test::OpenClipStreams(clip);
            control.setStreams(streams.video, streams.audio);
            control.setStreamsAvailable(true);
            control.play();
            TestSupport::waitUntil([&] { return control.mediaState() == Control::EndOfMedia; },
                                   std::chrono::seconds(3 * SECONDS));
            control.setRenderers(nullptr, nullptr);
        }
        Bench::reportPlayback(state, timing->figures(), FPS * SECONDS, draws);
    }
}
BENCHMARK(BM_Play1080p30)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return Bench::runOnTwoCores(argc, argv);
}
