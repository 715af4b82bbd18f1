// Opening a saved project of 1,000 to 16,000 clips, and linked chains of
// 50,000: the load request, reading the file, the finished load applied
// onto the followed timeline through the timeline controller's editing
// rules, and the composition built; "close_ms" is the untimed emptying of
// the timeline before each open, as closing the project does it. The
// project: main video clips with linked audio, a title on every fourth
// main clip and music clips beside them; the linked chain: main video clips
// with linked audio only; the deep chain: one main video clip and linked
// audio clips each linked to the one before. Clips carry no media file, so
// no path is missing (and the composition they build plays nothing).
#include "TimelineBench.h"

#include <logic/State/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/State/LoadStateView.h>
#include <interface/Types/String.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

using LoadState = State::LoadState<Timeline::Object>;

// The editor, which also finishes a load that has started.
class Editor : public Bench::Editor, public State::LoadStateView<Timeline::Object> {
public:
    Editor() : PubSub::Agent("Editor") { Message::View<LoadState>::observeAll(); }
    void loadStateAdded(const LoadState* state) override { loading = state; }
    void loadStateRemoved(const LoadState*) override { loading = nullptr; }
    void finish() {
        LoadState finished(*loading);
        finished.isFinished = true;
        Message::View<LoadState>::doChange(loading, &finished);
    }

    const LoadState* loading = nullptr;
};

enum class Shape { Project, LinkedChain, DeepChain };

// A timeline of `count` clips as the editing rules leave it.
void fill(Timeline::Object& timeline, long long count, Shape shape) {
    const long long length = 3000;
    if (shape == Shape::DeepChain) {
        const Timeline::Clip* master = Bench::newClip(Timeline::Clip::Video, timeline, TrackTypes::MainVideo, 0, length);
        for (long long i = 1; i < count; ++i)
            master = Bench::newClip(Timeline::Clip::Audio, timeline, TrackTypes::LinkedAudio, 0, length, master);
        return;
    }
    const bool chain = shape == Shape::LinkedChain;
    const long long mains = chain ? count / 2 : count * 4 / 10;
    std::vector<const Timeline::Clip*> main;
    for (long long i = 0; i < mains; ++i) {
        const Timeline::Clip* video =
            Bench::newClip(Timeline::Clip::Video, timeline, TrackTypes::MainVideo, i * length, length);
        const Timeline::Clip* audio =
            Bench::newClip(Timeline::Clip::Audio, timeline, TrackTypes::LinkedAudio, i * length, length, video);
        timeline.clips.at(video).trackLevel = static_cast<int>(i * length);
        timeline.clips.at(audio).trackLevel = static_cast<int>(i * length);
        main.push_back(video);
    }
    if (chain)
        return;
    for (long long i = 0; i < count / 10; ++i) {
        const Timeline::Clip* master = main[std::size_t((i * 4) % mains)];
        const long long start = timeline.clips.at(master).timestamp + 500;
        Bench::newClip(Timeline::Clip::Overlay, timeline, TrackTypes::Titles, start, 1000, master, 500);
        Bench::newClip(Timeline::Clip::Audio, timeline, TrackTypes::MainAudio, i * 2 * length, 2 * length - 1);
    }
}

void runOpen(benchmark::State& state, Shape shape) {
    QTemporaryDir dir;
    const Types::String path(dir.filePath(QStringLiteral("project.rmpj")));
    Timeline::Controller timelines;
    State::Controller projects{false, QStringLiteral("rmpj"), dir.path()};
    Editor editor;
    auto* timeline = new Timeline::Object;
    fill(*timeline, state.range(0), shape);
    editor.add(timeline);
    State::Object<Timeline::Object> followed;
    followed.target = timeline;
    editor.follow(&followed);
    editor.save(timeline, path);
    const std::size_t clips = timeline->clips.size();

    double closing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // An empty timeline to open onto, as closing the project leaves it.
        QElapsedTimer closed;
        closed.start();
        editor.edit(timeline, [](Timeline::Object& w) {
            w.clips.clear();
            w.links.clear();
        });
        QCoreApplication::processEvents();
        closing += static_cast<double>(closed.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
        editor.load(timeline, path);
        QElapsedTimer waited;
        waited.start();
        while (!editor.loading && waited.elapsed() < 60000)
            QCoreApplication::processEvents();
        if (!editor.loading) {
            state.SkipWithError("the load did not start");
            break;
        }
        editor.finish();
        // A finished load applies on the deferred deletion of its engine;
        // the composition is built with the change.
        while (timeline->clips.size() != clips && waited.elapsed() < 120000) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        if (timeline->clips.size() != clips) {
            state.SkipWithError("the project did not open whole");
            break;
        }
    }
    state.counters["clips"] = static_cast<double>(clips);
    state.counters["close_ms"] = benchmark::Counter(closing, benchmark::Counter::kAvgIterations);
    editor.drop(&followed);
}

void BM_OpenProject(benchmark::State& state) {
    runOpen(state, Shape::Project);
}
BENCHMARK(BM_OpenProject)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenLinkedChain(benchmark::State& state) {
    runOpen(state, Shape::LinkedChain);
}
BENCHMARK(BM_OpenLinkedChain)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenDeepChain(benchmark::State& state) {
    runOpen(state, Shape::DeepChain);
}
BENCHMARK(BM_OpenDeepChain)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
