// Real-time playback through a timeline: two 10-second H.264 clips, 5 s of
// each, joined by a 2-second crossfade, played through the timeline's
// composition by the playback controller into an OpenGL window and the
// device controller's SDL audio output. At 1080p30 on two cores; at 4K30
// under a title, on four. Reports the frames dropped, how late frames came
// against the sound and against the composition's own timing (see
// FrameTiming.h), and the process's peak resident memory. Run under
// xvfb-run with SDL_AUDIODRIVER=dummy.
#include "AudioTap.h"
#include "PlaybackReport.h"

#include "CompositionChainSupport.h"
#include "TitlePresetSupport.h"

#include <logic/Device/Controller.h>
#include <logic/Playback/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/Composition/Object.h>
#include <interface/Connection/View.h>
#include <interface/Device/Output.h>
#include <interface/Device/OutputViewBase.h>
#include <interface/Media/View.h>
#include <interface/Playback/View.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>

#include <CounterClip.h>
#include <EventLoop.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <deque>
#include <functional>
#include <vector>

namespace {

constexpr int FPS = 30;
constexpr long long CLIP_MS = 5000;
constexpr long long HALF_MS = 1000;

using VideoOutput = Device::Output<Media::Video>;
using AudioOutput = Device::Output<Media::Audio>;

// Edits the timeline and the composition's format as the editor's views do.
class Editor : public Timeline::View, public Media::View<Media::Video> {
public:
    Editor() : PubSub::Agent("Editor") {}
    void add(Timeline::Object* timeline) { Timeline::View::ObjectViewBase::doAdd(timeline, false); }
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
    void format(const Media::Video* video, int width, int height) {
        Media::View<Media::Video>::observe(video);
        auto chain = Media::View<Media::Video>::change(video);
        chain->width = width;
        chain->height = height;
        chain->frameRateN = FPS;
        chain->frameRateD = 1;
    }
};

// Owns the playback and its outputs; the video output renders into the
// timing renderer in front of the window, the audio output gets the device
// controller's SDL device.
class Player : public Playback::View,
               public Device::OutputViewBase<Media::Video>,
               public Device::OutputViewBase<Media::Audio>,
               public Connection::View<VideoOutput, Korvel::Player::IVideoRenderer> {
public:
    explicit Player(Korvel::Player::IVideoRenderer* renderer) : PubSub::Agent("Player"), renderer(renderer) {
        Message::View<VideoOutput>::doAdd(&video, true);
        audio.volume = 1.0;
        Message::View<AudioOutput>::doAdd(&audio, true);
        addConnection(&video, renderer);
    }
    ~Player() override {
        Message::View<VideoOutput>::change(&video)->playback = nullptr;
        Message::View<AudioOutput>::change(&audio)->playback = nullptr;
        if (added)
            Playback::Details::ObjectViewBase::doRemove(&playback);
        removeConnection(&video, renderer);
        Message::View<VideoOutput>::doRemove(&video);
        Message::View<AudioOutput>::doRemove(&audio);
    }
    void play(const Composition::Object* composition) {
        playback.video = composition->video;
        playback.audio = composition->audio;
        playback.position = composition->marker;
        Playback::Details::ObjectViewBase::doAdd(&playback, false);
        added = true;
        Message::View<VideoOutput>::change(&video)->playback = &playback;
        Message::View<AudioOutput>::change(&audio)->playback = &playback;
        Playback::Details::ObjectViewBase::change(&playback)->state = Playback::Object::Playing;
    }
    void playbackStopped(const Playback::Object*) override { stopped = true; }

    Korvel::Player::IVideoRenderer* const renderer;
    VideoOutput video;
    AudioOutput audio;
    Playback::Object playback;
    bool added = false;
    bool stopped = false;
};

struct Setup {
    int width;
    int height;
    int cores;
    // A title over the whole timeline.
    bool title;
};

void BM_PlayCrossfadedTimeline(benchmark::State& state, Setup setup) {
    Bench::pinToCores(setup.cores);
    const std::string clip = Korvel::Test::CounterClip(setup.width, setup.height, FPS, 10);
    for (auto _ : state) {
        CompositionTest::Chain chain{Composition::Controller::Providers::Own};
        Timeline::Controller timelines;
        Device::Controller devices;
        Playback::Controller playbacks;
        Editor editor;

        auto* timeline = new Timeline::Object;
        editor.add(timeline);
        std::deque<Types::String> paths;
        for (int i = 0; i < 2; ++i) {
            paths.emplace_back(QString::fromStdString(clip));
            Timeline::FileAddRequest request(timeline);
            request.path = &paths.back();
            request.position = -1;
            PubSub::publish(request);
        }
        if (!TestSupport::pumpUntil([&] { return timeline->clips.size() == 4; })) {
            state.SkipWithError("the clips did not reach the timeline");
            return;
        }
        std::vector<const Timeline::Clip*> main;
        for (const auto& entry : timeline->trackTiming(TrackTypes::MainVideo))
            main.push_back(entry.second);
        // The first clip's first 5 s, the second's 5 s after its first
        // second, whose trimmed head fills the crossfade's second half.
        editor.edit(timeline, [&](Timeline::Object& w) {
            w.clips.at(main[0]).sourcePosition = 0;
            w.clips.at(main[0]).duration = CLIP_MS;
            w.clips.at(main[1]).sourcePosition = HALF_MS;
            w.clips.at(main[1]).duration = CLIP_MS;
        });
        Timeline::TransitionAddRequest crossfade(timeline);
        crossfade.clip = main[0];
        crossfade.transition = new Transition::Object(Transition::Id::Crossfade);
        crossfade.halfDuration = HALF_MS;
        PubSub::publish(crossfade);
        if (setup.title) {
            TitleTest::requestTextTitle(timeline,
                                        {{"<p style=\"font-size:72px\">Playback at full size</p>", 200, 150},
                                         {"<p style=\"font-size:48px\">under a title</p>", 600, 500}},
                                        0);
            if (!TestSupport::pumpUntil([&] { return timeline->clips.size() == 5; })) {
                state.SkipWithError("the title did not reach the timeline");
                return;
            }
            // The title lasts as long as the clips.
            const Timeline::Clip* added = nullptr;
            for (const auto& entry : timeline->clips)
                if (entry.first->overlay)
                    added = entry.first;
            editor.edit(timeline, [&](Timeline::Object& w) { w.clips.at(added).duration = 2 * CLIP_MS - 2 * HALF_MS; });
        }
        if (!TestSupport::pumpUntil([&] { return timeline->composition != nullptr; })) {
            state.SkipWithError("the timeline got no composition");
            return;
        }
        editor.format(timeline->composition->video, setup.width, setup.height);
        const long long length = timeline->composition->range->to;

        Korvel::Player::VideoPlaybackOpenglWindow window;
        window.resize(960, 540);
        window.show();
        Bench::AudioTap tap;
        const boost::intrusive_ptr<Bench::FrameTiming> timing(
            new Bench::FrameTiming(window, FPS, Bench::soundOf([&tap] { return tap.renderer.load(); })));
        int draws = 0;
        QObject::connect(&window, &Korvel::Player::VideoPlaybackOpenglWindow::imageDrawEnd, [&] { ++draws; });
        {
            Player player(timing.get());
            tap.follow(&player.audio);
            player.play(timeline->composition);
            TestSupport::waitUntil([&] { return player.stopped; }, std::chrono::milliseconds(6 * length));
        }
        TestSupport::settle();

        Bench::reportPlayback(state, timing->figures(), static_cast<double>(length * FPS / 1000), draws);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_resident_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK_CAPTURE(BM_PlayCrossfadedTimeline, 1080p30, Setup{1920, 1080, 2, false})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PlayCrossfadedTimeline, 4k30_titled, Setup{3840, 2160, 4, true})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return Bench::runOnTwoCores(argc, argv);
}
