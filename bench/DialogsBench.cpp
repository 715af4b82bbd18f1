// The editor dialogs' edits of a whole project, from the user's OK to the
// republished stream of the timeline's composition: the transition wizard
// with random transitions, and the transition properties' duration applied
// to all transitions. Both go through the timeline controller's editing
// rules and the project state's undo recording; the composition
// controller's pass and the video provider's rebuild that follow are called
// directly instead of waiting for their 10 ms coarse timers. Clip streams
// are stand-ins of the clips' length. Timelines of 100 and 1,000 clips: half
// on the main video track (every second one a still), the videos' linked
// audio, and titles on the main clips. Run with QT_QPA_PLATFORM=offscreen.
#include "CompositionProviderSupport.h"
#include "StandInMedia.h"
#include "TimelineBench.h"
#include "DialogTestSupport.h"

#include "dialogs/SlideshowDialog.h"
#include "dialogs/TransitionSettingsDialog.h"

#include <logic/Composition/VideoStreamProvider.h>
#include <logic/Connection/Synchronizer.h>
#include <logic/Transition/SettingsFactory.h>

#include <interface/Timeline/Clip.h>

#include <EventLoop.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace ProviderTests;
using VideoObject = Stream::Object<Media::Video, IStreamVideo>;

// The project of the dialogs under measure: its timeline with composition,
// stand-in clip streams and a consumer of its video.
class Fixture {
public:
    explicit Fixture(long long count) : project({}, [this, count](Timeline::Object& timeline) { fill(timeline, count); }) {
        timeline = project.timeline;
        ok = TestSupport::pumpUntil([&] { return timeline->composition != nullptr; });
        if (ok) {
            stream = consumer.request(timeline->composition->video);
            ok = TestSupport::pumpUntil([&] { return stream->isAvailable; });
        }
    }

    // The composition's pass and the provider's rebuild, then the event
    // loop until the video is published anew after `version`, the clip
    // streams it waits for included; whether it was.
    bool rebuilt(long long version) {
        compositions.updateDirtyCompositions();
        provider.updateDirty();
        return TestSupport::pumpUntil([&] { return stream->version > version; });
    }

    Connection::Synchronizer synchronizer;
    Composition::Controller compositions{Composition::Controller::Providers::None};
    Composition::Controller::VideoStreamProvider provider{compositions};
    Transition::SettingsFactory transitionSettings;
    Bench::StandInClips clips;
    SlaveOwner<Media::Video, IStreamVideo> slaves;
    Bench::OpenedFile media;
    DialogTests::TransitionCollection transitions;
    DialogTests::Project project;
    Consumer<Media::Video, IStreamVideo> consumer;
    Timeline::Object* timeline = nullptr;
    const VideoObject* stream = nullptr;
    bool ok = false;

private:
    // Half the clips on the main video track, every second one a still;
    // the videos' linked audio and the stills' titles.
    void fill(Timeline::Object& timeline, long long count) {
        slaves.know(&media.track);
        for (long long i = 0; i < count / 2; ++i) {
            const bool still = i % 2 == 0;
            Timeline::Clip* main = Bench::newClip(Timeline::Clip::Video, timeline, TrackTypes::MainVideo, i * 3000, 3000);
            main->unlimitedDuration = still;
            main->file = &media.file;
            timeline.clips.at(main).trackLevel = static_cast<int>(i * 3000);
            if (still) {
                Bench::newClip(Timeline::Clip::Overlay, timeline, TrackTypes::Titles, i * 3000 + 500, 1000, main, 500);
            } else {
                Bench::newClip(Timeline::Clip::Audio, timeline, TrackTypes::LinkedAudio, i * 3000, 3000, main)->file =
                    &media.file;
            }
        }
    }
};

void BM_WizardRandomTransitions(benchmark::State& state) {
    Fixture fixture(state.range(0));
    if (!fixture.ok) {
        state.SkipWithError("the timeline's video was never built");
        return;
    }
    for (auto _ : state) {
        const long long version = fixture.stream->version;
        SlideshowDialog dialog;
        dialog.setTimeline(fixture.timeline);
        dialog.accept();
        if (!fixture.rebuilt(version)) {
            state.SkipWithError("no republication");
            break;
        }
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    long long transitions = 0;
    for (const auto& entry : std::as_const(fixture.timeline->clips))
        transitions += entry.first->transition != nullptr;
    state.counters["clips"] = static_cast<double>(fixture.timeline->clips.size());
    state.counters["transitions"] = static_cast<double>(transitions);
}
BENCHMARK(BM_WizardRandomTransitions)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The duration edited with "Apply duration to all transitions" checked,
// then OK: the pending edit applied, the transaction committed.
void BM_TransitionDurationToAll(benchmark::State& state) {
    Fixture fixture(state.range(0));
    if (!fixture.ok) {
        state.SkipWithError("the timeline's video was never built");
        return;
    }
    {
        SlideshowDialog wizard;
        wizard.setTimeline(fixture.timeline);
        wizard.accept();
    }
    const Timeline::Clip* inspected = nullptr;
    for (const auto& [clip, timing] : std::as_const(fixture.timeline->clips))
        if (clip->transition && timing.track == TrackTypes::MainVideo && !inspected)
            inspected = clip;
    TransitionSettingsDialog dialog;
    dialog.setTimeline(fixture.timeline);
    bool up = true;
    for (auto _ : state) {
        state.PauseTiming();
        QTimer::singleShot(0, &dialog, [&] {
            auto* edit = dialog.findChild<QTimeEdit*>(QStringLiteral("transitionDurationEdit"));
            edit->setCurrentSection(QDateTimeEdit::SecondSection);
            QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
            QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("applyToAllTransitions")), Qt::LeftButton);
            state.ResumeTiming();
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        const long long version = fixture.stream->version;
        dialog.showTransitionInspector(inspected);
        if (!fixture.rebuilt(version)) {
            state.SkipWithError("no republication");
            break;
        }
        up = !up;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    long long halves = 0;
    for (const auto& entry : std::as_const(fixture.timeline->clips))
        halves += entry.first->transition && entry.second.transitionHalf == fixture.timeline->clips.at(inspected).transitionHalf;
    state.counters["clips"] = static_cast<double>(fixture.timeline->clips.size());
    state.counters["set"] = static_cast<double>(halves);
}
BENCHMARK(BM_TransitionDurationToAll)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
