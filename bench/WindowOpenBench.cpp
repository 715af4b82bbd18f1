// Opening a saved project of 1,000 clips through the program's main window:
// from the open request to the load resolved (the window named after the
// project), the clips on the timeline and the timeline view drawn. The
// program runs whole (application object, controllers, catalogues, window)
// with a home of its own. It first writes the project from its own window:
// a generated 60-second clip added as a user adds it, then the mixed layout
// of the timeline benches (main clips with linked audio, titles and music)
// over that clip's file; then it starts a new project and opens the saved
// one. Run under xvfb-run.
#include "TimelineBench.h"

#include <CounterClip.h>
#include <EditorProgram.h>
#include <MainWindow/MainWindow.h>
#include <MainWindow/TimelineProvider.h>

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>

#include <functional>

namespace {

// Replaces the timeline's clips by those of a mixed project over the files
// of its video and audio clips.
void fill(Timeline::Object& timeline, long long count) {
    const Media::File* files[2] = {};
    for (const auto& [clip, timing] : timeline.clips)
        files[clip->type == Timeline::Clip::Video ? 0 : 1] = clip->file;
    timeline.clips.clear();
    timeline.links.clear();
    Bench::MixedProject project = Bench::makeMixedProject(count, 0, nullptr, nullptr, files[0], files[1]);
    Bench::moveInto(timeline, project);
}

// The steps on the program's event loop, each once the last one's result
// shows; the window closes at the end or when a step gives up.
class Scenario : public QObject {
public:
    // `seconds` gets the time of the open, `clips` the clips opened.
    Scenario(MainWindow* window, long long count, QString path, double& seconds, double& clips)
        : QObject(window), seconds_(seconds), clips_(clips), window_(window), count_(count), path_(std::move(path)) {
        then([this] {
            // The start dialog is not part of the measure.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return !QApplication::activeModalWidget() && timeline();
        }, [this] { addClip(); });
    }

private:
    const Timeline::Object* timeline() const { return window_->timelineProvider()->timeline(); }

    void then(std::function<bool()> done, std::function<void()> next) {
        auto* timer = new QTimer(this);
        waited_.start();
        connect(timer, &QTimer::timeout, this, [this, timer, done, next] {
            if (done()) {
                timer->deleteLater();
                next();
            } else if (waited_.elapsed() > 120000) {
                timer->deleteLater();
                window_->close();
            }
        });
        timer->start(0);
    }

    void addClip() {
        window_->addFile(QString::fromStdString(Korvel::Test::CounterClip(320, 180, 30, 60)));
        then([this] { return timeline()->clips.size() == 2; }, [this] { layOut(); });
    }

    void layOut() {
        editor_.timelineObserve(timeline());
        editor_.edit(timeline(), [this](Timeline::Object& w) { fill(w, count_); });
        then([this] { return timeline()->clips.size() > std::size_t(count_ / 2); }, [this] { saveAndOpen(); });
    }

    void saveAndOpen() {
        const std::size_t clips = timeline()->clips.size();
        if (!window_->timelineProvider()->save(path_) || !window_->newProject(true)) {
            window_->close();
            return;
        }
        clock_.start();
        window_->openProject(path_);
        then(
            [this, clips] {
                return timeline() && timeline()->clips.size() == clips &&
                       window_->windowTitle().contains(QStringLiteral("large"));
            },
            [this, clips] {
                if (auto* view = window_->findChild<QGraphicsView*>(QStringLiteral("timelineView")))
                    view->viewport()->repaint();
                seconds_ = clock_.nsecsElapsed() / 1e9;
                clips_ = static_cast<double>(clips);
                window_->close();
            });
    }

    double& seconds_;
    double& clips_;
    MainWindow* window_;
    long long count_;
    QString path_;
    Bench::Editor editor_;
    QElapsedTimer waited_;
    QElapsedTimer clock_;
};

void BM_OpenThroughTheWindow(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.rmpj"));
    for (auto _ : state) {
        double seconds = -1;
        double clips = 0;
        Editor::MainWindowFactory factory;
        factory.create = [&] {
            auto* window = new MainWindow();
            new Scenario(window, state.range(0), path, seconds, clips);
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
        state.counters["clips"] = clips;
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
