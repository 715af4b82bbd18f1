// The player as the user drives it: a 10-second 1080p30 H.264 clip on a
// timeline, played through the player control panel and the player view
// (the device controller's OpenGL window and SDL audio output, the
// playback controller), on two cores. Reports the frames dropped and how
// late frames came against the sound (see FrameTiming.h), and how long a
// frame step while paused takes until the window has drawn its frame. Run
// under xvfb-run with SDL_AUDIODRIVER=dummy.
#include "AudioTap.h"
#include "PlaybackReport.h"

#include "CompositionChainSupport.h"
#include "TimelineTestSupport.h"

#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>

#include <logic/Device/Controller.h>
#include <logic/Playback/Controller.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/Device/Output.h>
#include <interface/Device/OutputViewBase.h>
#include <interface/Media/View.h>
#include <interface/Playback/Object.h>
#include <interface/Timeline/Messages.h>
#include <interface/Types/String.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>

#include <CounterClip.h>
#include <EventLoop.h>
#include <VideoWindowCounter.h>

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <set>

namespace {

constexpr int FPS = 30;
constexpr int SECONDS = 10;
constexpr int STEPS = 60;

using VideoOutput = Device::Output<Media::Video>;

class Formats : public Media::View<Media::Video> {
public:
    Formats() : PubSub::Agent("Formats") {}
    void set(const Media::Video* video) {
        observe(video);
        auto chain = change(video);
        chain->width = 1920;
        chain->height = 1080;
        chain->frameRateN = FPS;
        chain->frameRateD = 1;
    }
};

// Every audio output there is: the panel's.
class AudioOutputs : public Device::OutputViewBase<Media::Audio> {
public:
    AudioOutputs() : PubSub::Agent("AudioOutputs") {}
    std::set<const Device::Output<Media::Audio>*> all() { return enumerateAll(); }
};

// Puts the timing renderer between the view's output and its window for
// as long as it lives.
class TimingLink : public Connection::View<VideoOutput, Korvel::Player::IVideoRenderer> {
public:
    TimingLink(const VideoOutput* output, Korvel::Player::VideoPlaybackOpenglWindow* window,
               Korvel::Player::IVideoRenderer* timing)
        : PubSub::Agent("TimingLink"), output(output), window(window), timing(timing) {
        removeConnection(output, window);
        addConnection(output, timing);
    }
    ~TimingLink() override {
        removeConnection(output, timing);
        addConnection(output, window);
    }

private:
    const VideoOutput* output;
    Korvel::Player::VideoPlaybackOpenglWindow* window;
    Korvel::Player::IVideoRenderer* timing;
};

// The controllers, a timeline of the clip and the player showing it.
struct Stage {
    Stage() {
        auto* layout = new QVBoxLayout(&host);
        view = new PlayerView(&host);
        panel = new PlayerControlPanel(&host);
        layout->addWidget(view, 1);
        layout->addWidget(panel);
        panel->setVideoDevice(view->videoDevice());
        view->setPlayback(panel->playback());
        host.resize(960, 600);
        host.show();
    }
    ~Stage() {
        panel->setComposition(nullptr);
        TestSupport::settle();
    }
    // Whether the clip reached the player and its first picture was drawn.
    bool load(const std::string& clip) {
        if (!TestSupport::pumpUntil([&] { return view->videoDevice()->initialized; }))
            return false;
        auto* timeline = new Timeline::Object;
        requester.add(timeline);
        paths.emplace_back(QString::fromStdString(clip));
        Timeline::FileAddRequest request(timeline);
        request.path = &paths.back();
        request.position = -1;
        PubSub::publish(request);
        if (!TestSupport::pumpUntil([&] { return timeline->composition && timeline->composition->range &&
                                                 timeline->composition->range->to > 0; }))
            return false;
        composition = timeline->composition;
        formats.set(composition->video);
        panel->setComposition(composition);
        window = Korvel::Test::FindVideoWindow();
        // A picture was drawn once the window placed one.
        return panel->playback() && window && TestSupport::pumpUntil([&] { return window->imageRect().isValid(); });
    }
    bool playing() const { return panel->playback()->state == Playback::Object::Playing; }

    CompositionTest::Chain chain{Composition::Controller::Providers::Own};
    Timeline::Controller timelines;
    TimelineTests::Requester requester;
    TimelineTests::PipCatalogue catalogue;
    Formats formats;
    Device::Controller devices;
    Playback::Controller playbacks;
    std::deque<Types::String> paths;
    const Composition::Object* composition = nullptr;
    QWidget host;
    PlayerView* view = nullptr;
    PlayerControlPanel* panel = nullptr;
    Korvel::Player::VideoPlaybackOpenglWindow* window = nullptr;
};

void BM_PlayTimelineThroughThePlayer1080p30(benchmark::State& state) {
    const std::string clip = Korvel::Test::CounterClip(1920, 1080, FPS, SECONDS);
    for (auto _ : state) {
        Stage stage;
        if (!stage.load(clip)) {
            state.SkipWithError("the clip did not reach the player");
            return;
        }
        Bench::AudioTap tap;
        for (const Device::Output<Media::Audio>* output : AudioOutputs().all())
            tap.follow(output);
        const long long length = stage.composition->range->to;
        const boost::intrusive_ptr<Bench::FrameTiming> timing(
            new Bench::FrameTiming(*stage.window, FPS, Bench::soundOf([&tap] { return tap.renderer.load(); })));
        int draws = 0;
        QObject::connect(stage.window, &Korvel::Player::VideoPlaybackOpenglWindow::imageDrawEnd, [&] { ++draws; });
        {
            TimingLink link(stage.view->videoDevice(), stage.window, timing.get());
            stage.panel->start(false);
            TestSupport::waitUntil([&] { return !stage.playing(); }, std::chrono::milliseconds(6 * length));
        }
        TestSupport::settle();
        Bench::reportPlayback(state, timing->figures(), static_cast<double>(length * FPS / 1000), draws);
    }
}
BENCHMARK(BM_PlayTimelineThroughThePlayer1080p30)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_FrameStepWhilePaused1080p30(benchmark::State& state) {
    const std::string clip = Korvel::Test::CounterClip(1920, 1080, FPS, SECONDS);
    for (auto _ : state) {
        Stage stage;
        if (!stage.load(clip)) {
            state.SkipWithError("the clip did not reach the player");
            return;
        }
        // A step is shown once a draw ends that began after a later frame
        // than the one drawn before reached the window; frames shown again
        // on the way (the halt seeks to the frame shown first) do not count.
        const boost::intrusive_ptr<Bench::FrameTiming> timing(new Bench::FrameTiming(*stage.window, FPS, {}));
        TimingLink link(stage.view->videoDevice(), stage.window, timing.get());
        long long drawing = LLONG_MIN;
        long long drawn = LLONG_MIN;
        QObject::connect(stage.window, &Korvel::Player::VideoPlaybackOpenglWindow::imageDrawBegin,
                         [&] { drawing = timing->lastFrameTime(); });
        QObject::connect(stage.window, &Korvel::Player::VideoPlaybackOpenglWindow::imageDrawEnd, [&] { drawn = drawing; });
        // Ms until the frame `move` goes to is drawn; -1 where none is.
        const auto shown = [&](const std::function<void()>& move) {
            const long long before = drawn;
            QElapsedTimer clock;
            clock.start();
            move();
            if (!TestSupport::waitUntil([&] { return drawn > before; }, std::chrono::seconds(10)))
                return -1.0;
            return clock.nsecsElapsed() / 1e6;
        };
        // The first step from the clip's first picture, then half a second
        // on, where the steps measured start; they pass a key frame.
        const double first = shown([&] { stage.panel->nextFrame(); });
        if (first < 0 || shown([&] { stage.panel->stepForward(); }) < 0) {
            state.SkipWithError("the player showed no frame");
            return;
        }
        TestSupport::settle();
        double total = 0;
        double longest = 0;
        int slow = 0;
        for (int step = 0; step < STEPS; ++step) {
            const double ms = shown([&] { stage.panel->nextFrame(); });
            if (ms < 0) {
                state.SkipWithError("a step showed no frame");
                return;
            }
            total += ms;
            longest = std::max(longest, ms);
            if (ms > 1000.0 / FPS)
                ++slow;
        }
        state.SetIterationTime(total / 1000.0);
        state.counters["first_step_ms"] = first;
        state.counters["steps"] = STEPS;
        state.counters["step_avg_ms"] = total / STEPS;
        state.counters["step_max_ms"] = longest;
        state.counters["steps_over_frame_period"] = slow;
    }
}
BENCHMARK(BM_FrameStepWhilePaused1080p30)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Bench::runOnTwoCores(argc, argv);
}
