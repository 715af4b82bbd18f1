// Opening a saved project of 1,000 clips through the program's main window:
// from the open request to the load resolved, the clips on the timeline and
// the timeline view drawn. The program runs whole (application object,
// controllers, catalogues, window) with a home of its own; it first writes
// the project from its own window (the mixed layout of the timeline benches:
// main clips with linked audio, titles and music, without media files), then
// starts a new one and opens it. Run under xvfb-run.
#include "TimelineBench.h"

#include <EditorProgram.h>
#include <MainWindow/MainWindow.h>
#include <MainWindow/TimelineProvider.h>

#include <logic/Timeline/Controller.h>

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>

#include <functional>
#include <memory>

namespace {

// Runs `step` on the event loop until it answers true, or gives up.
void repeatUntil(QObject* context, std::function<bool()> step, std::function<void()> then) {
    auto* timer = new QTimer(context);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(timer, &QTimer::timeout, context, [=]() mutable {
        if (!step() && waited.elapsed() < 120000)
            return;
        timer->deleteLater();
        then();
    });
    timer->start(0);
}

// Moves the clips of a mixed project onto the window's timeline.
void fill(Timeline::Object& timeline, long long count) {
    Bench::MixedProject project = Bench::makeMixedProject(count);
    for (const auto& [clip, timing] : project.timeline->clips)
        timeline.clips[clip] = timing;
    for (const auto& [clip, link] : project.timeline->links)
        timeline.links[clip] = link;
    project.timeline->clips.clear();
    project.timeline->links.clear();
    delete project.timeline;
}

void BM_OpenThroughTheWindow(benchmark::State& state) {
    const long long count = state.range(0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.rmpj"));
    for (auto _ : state) {
        double seconds = -1;
        std::size_t clips = 0;
        Editor::MainWindowFactory factory;
        factory.create = [&] {
            auto* window = new MainWindow();
            Bench::Editor* editor = new Bench::Editor;
            QObject::connect(window, &QObject::destroyed, [editor] { delete editor; });
            auto timeline = [window] { return window->timelineProvider()->timeline(); };
            auto* clock = new QElapsedTimer;
            QObject::connect(window, &QObject::destroyed, [clock] { delete clock; });
            // Writes the project once the window follows its timeline, then
            // opens it onto a new project.
            repeatUntil(
                window,
                [=] {
                    if (QWidget* modal = QApplication::activeModalWidget())
                        modal->close();
                    return !QApplication::activeModalWidget() && timeline();
                },
                [=, &clips, &seconds] {
                    editor->timelineObserve(timeline());
                    editor->edit(timeline(), [count](Timeline::Object& w) { fill(w, count); });
                    repeatUntil(
                        window, [=] { return timeline()->clips.size() > std::size_t(count / 2); },
                        [=, &clips, &seconds] {
                            clips = timeline()->clips.size();
                            if (!window->timelineProvider()->save(path) || !window->newProject(true)) {
                                window->close();
                                return;
                            }
                            clock->start();
                            window->openProject(path);
                            repeatUntil(
                                window,
                                [=, &clips] {
                                    return timeline() && timeline()->clips.size() == clips &&
                                           window->windowTitle().contains(QStringLiteral("large"));
                                },
                                [=, &seconds] {
                                    if (auto* view = window->findChild<QGraphicsView*>(QStringLiteral("timelineView")))
                                        view->viewport()->repaint();
                                    seconds = clock->nsecsElapsed() / 1e9;
                                    window->close();
                                });
                        });
                });
            return window;
        };
        int argc = 1;
        char name[] = "window_open_bench";
        char* argv[] = {name, nullptr};
        Editor::RunProgram(argc, argv, factory);
        if (seconds < 0) {
            state.SkipWithError("the project was not written and opened");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["clips"] = static_cast<double>(clips);
    }
}
BENCHMARK(BM_OpenThroughTheWindow)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    google::InitGoogleLogging(argv[0]);
    // A home of its own: no saved window, recent projects or other instance.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
