// The main window's availability pass on timelines of 100, 1,000 and
// 10,000 clips (laid out as in the timeline view bench), with a menu of
// controls carrying every condition the window uses: from a playhead move
// (as playback makes every frame) or a selection change (alternately a
// main clip and a music clip) to the controls written in the next turn.
#include "TimelineBench.h"

#include <MainWindow/ControlAvailabilityController.h>

#include <logic/Composition/Controller.h>
#include <logic/Editor/Controller.h>
#include <logic/State/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/Composition/Details/MarkerViewBase.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

const char* const conditions[] = {
    "composition", "export",    "selection",   "remove",        "videoselected", "onevideoselected",
    "transpose",   "undo",      "redo",        "copy",          "paste",         "canForward",
    "canBackward", "split",     "editable",    "projectActions", "inspector",    "fullscreen",
    "freestandingPlayer", "slideshow", "voiceover", "projectSettings", "positioning", "timeline",
    "workspace",   "freeze",    "beatdetection", "animate",     "audioselected", "tutorial"};

// Moves a composition's playhead as the player does.
class Playhead : public Composition::Details::MarkerViewBase {
public:
    Playhead() : PubSub::Agent("Playhead") {}
    void move(const Composition::Marker* marker, long long position) {
        if (!markerIsObserved(marker))
            markerObserve(marker);
        change(marker)->position = position;
    }
};

struct Fixture {
    explicit Fixture(long long count) : project(Bench::makeMixedProject(count)) {
        editor.add(project.timeline);
        for (const char* condition : conditions) {
            QAction* action = menu.addAction(QString::fromLatin1(condition));
            action->setProperty("condition", QString::fromLatin1(condition));
        }
        controller.setTimeline(project.timeline);
        for (int turn = 0; turn < 1000 && !(project.timeline->composition && project.timeline->composition->marker);
             ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        controller.setComposition(project.timeline->composition);
        controller.parse(&menu);
        controller.setEditingEnabled(true);
        // The first pass runs on the scheduler's timer.
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ~Fixture() { editor.remove(project.timeline); }

    // The time from `change` to the pass that writes `watched`, which the
    // change flips; negative when no pass writes it.
    double timed(QAction* watched, const std::function<void()>& change) {
        bool written = false;
        const auto connection = QObject::connect(watched, &QAction::changed, [&] { written = true; });
        const auto start = Clock::now();
        change();
        for (int turn = 0; !written && turn < 100000; ++turn)
            QCoreApplication::processEvents();
        const auto end = Clock::now();
        QObject::disconnect(connection);
        return written ? std::chrono::duration<double>(end - start).count() : -1;
    }
    QAction* action(const char* condition) const {
        for (QAction* action : menu.actions())
            if (action->text() == QLatin1String(condition))
                return action;
        return nullptr;
    }

    QTemporaryDir autosaves;
    Composition::Controller compositions{Composition::Controller::Providers::None};
    Timeline::Controller timelines;
    State::Controller states{false, QStringLiteral("rmpj"), autosaves.path()};
    Editor::Controller editors;
    Bench::Editor editor;
    Bench::MixedProject project;
    QMenu menu;
    Action::ControlAvailabilityController controller;
};

void BM_PlayheadMove(benchmark::State& state) {
    Fixture fixture(state.range(0));
    const Composition::Object* composition = fixture.project.timeline->composition;
    if (!composition || !composition->marker || !composition->range) {
        state.SkipWithError("no playhead");
        return;
    }
    const Composition::Marker* marker = composition->marker;
    QAction* backward = fixture.action("canBackward");
    Playhead playhead;
    bool odd = false;
    for (auto _ : state) {
        const double time = fixture.timed(backward, [&] { playhead.move(marker, odd ? 0 : 1500); });
        if (time < 0) {
            state.SkipWithError("the move wrote nothing");
            break;
        }
        state.SetIterationTime(time);
        odd = !odd;
    }
    state.counters["clips"] = static_cast<double>(fixture.project.timeline->clips.size());
}
BENCHMARK(BM_PlayheadMove)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SelectionChange(benchmark::State& state) {
    Fixture fixture(state.range(0));
    QAction* video = fixture.action("videoselected");
    bool music = false;
    long long turn = 0;
    for (auto _ : state) {
        const Bench::MixedProject& project = fixture.project;
        const Timeline::Clip* clip = music ? project.music[turn % project.music.size()]
                                           : project.main[turn % project.main.size()];
        const double time = fixture.timed(video, [&] { fixture.editor.select(project.timeline, {clip}); });
        if (time < 0) {
            state.SkipWithError("the selection wrote nothing");
            break;
        }
        state.SetIterationTime(time);
        music = !music;
        ++turn;
    }
    state.counters["clips"] = static_cast<double>(fixture.project.timeline->clips.size());
}
BENCHMARK(BM_SelectionChange)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
