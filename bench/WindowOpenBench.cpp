// Opening a saved project of 1,000 to 50,000 clips over 200 media files
// through the program's main window: from the open request until the GUI
// thread is idle with the project shown (the window named after it, its
// clips on the timeline, every file opened, the composition linked and the
// player showing the first frame); then closing it (a new project) and
// quitting with it open again. The program runs whole (application object,
// controllers, catalogues, window) with a home of its own. It first writes
// the project from its own window: 200 copies of a generated 60-second clip
// added as a user adds them, then the mixed layout of the timeline benches
// (main clips with linked audio, titles and music) over those files. Run
// under xvfb-run.
//
// Idle: a heartbeat on the GUI thread that comes after more than BUSY_MS
// of the thread's processor time marks a stretch of work; the measure ends at the end of the last such stretch
// once the project shows, after a quiet second.
#include "TimelineBench.h"

#include <CounterClip.h>
#include <EditorProgram.h>
#include <MainWindow/MainWindow.h>
#include <MainWindow/TimelineProvider.h>
#include <util/TutorialConditions.h>
#include <VideoWindowCounter.h>

#include <interface/Media/File.h>

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int FILES = 200;
constexpr qint64 BUSY_MS = 50;
constexpr qint64 QUIET_MS = 1000;
constexpr qint64 GIVE_UP_MS = 900000;

// Replaces the timeline's clips by those of a mixed project, the main clips
// (with their linked audio) and the music taking the files in turn.
void fill(Timeline::Object& timeline, long long count) {
    std::vector<const Media::File*> files;
    for (const auto& [clip, timing] : timeline.clips)
        if (clip->type == Timeline::Clip::Video)
            files.push_back(clip->file);
    timeline.clips.clear();
    timeline.links.clear();
    Bench::MixedProject project = Bench::makeMixedProject(count);
    const auto give = [&](const std::vector<const Timeline::Clip*>& clips) {
        for (std::size_t i = 0; i < clips.size(); ++i)
            const_cast<Timeline::Clip*>(clips[i])->file = files[i % files.size()];
    };
    give(project.main);
    give(project.audio);
    give(project.music);
    Bench::moveInto(timeline, project);
}

// When the GUI thread last ended a stretch of work: a heartbeat's tick
// after the thread spent more than BUSY_MS of its processor time since the
// tick before (time it waited for a processor is no work).
class Busy : public QObject {
public:
    explicit Busy(QObject* parent) : QObject(parent) {
        clock_.start();
        auto* heart = new QTimer(this);
        heart->setTimerType(Qt::PreciseTimer);
        connect(heart, &QTimer::timeout, this, [this] {
            const qint64 spent = threadMs();
            if (spent - beat_ > BUSY_MS)
                lastEnd_ = clock_.elapsed();
            beat_ = spent;
        });
        heart->start(10);
    }

    qint64 now() const { return clock_.elapsed(); }
    qint64 lastEnd() const { return lastEnd_; }

private:
    static qint64 threadMs() {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return spent.tv_sec * 1000 + spent.tv_nsec / 1000000;
    }

    QElapsedTimer clock_;
    qint64 beat_ = threadMs();
    qint64 lastEnd_ = 0;
};

struct Figures {
    double open = -1;
    // When the project first showed, idle or not.
    double shown = -1;
    double close = -1;
    double reopen = -1;
    double clips = 0;
    // Started as the window is asked to close with the project open.
    QElapsedTimer quitting;
};

// The steps on the program's event loop, each once the last one's result
// shows; the window closes at the end or when a step gives up.
class Scenario : public QObject {
public:
    Scenario(MainWindow* window, long long count, QStringList media, QString path, Figures& figures)
        : QObject(window), figures_(figures), window_(window), busy_(new Busy(this)), count_(count),
          media_(std::move(media)), path_(std::move(path)) {
        then([this] {
            // The start dialog is not part of the measure.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return !QApplication::activeModalWidget() && timeline();
        }, [this] { addFiles(); });
    }

private:
    const Timeline::Object* timeline() const { return window_->timelineProvider()->timeline(); }

    // Whether the saved project shows whole: its clips, every file opened,
    // the composition linked and the player drawing the first frame.
    bool shown() {
        const Timeline::Object* shown = timeline();
        if (!shown || shown->clips.size() != clips_ || !shown->composition ||
            !window_->windowTitle().contains(QStringLiteral("large")))
            return false;
        if (files_.empty())
            for (const auto& entry : shown->clips)
                if (entry.first->file)
                    files_.insert(entry.first->file);
        for (const Media::File* file : files_)
            if (file->isOpening)
                return false;
        return Korvel::Test::CounterDrawn(Korvel::Test::FindVideoWindow()) == 0;
    }

    void then(std::function<bool()> done, std::function<void()> next, int interval = 0) {
        auto* timer = new QTimer(this);
        waited_.start();
        connect(timer, &QTimer::timeout, this, [this, timer, done, next] {
            if (done()) {
                timer->deleteLater();
                next();
            } else if (waited_.elapsed() > GIVE_UP_MS) {
                timer->deleteLater();
                window_->close();
            }
        });
        timer->start(interval);
    }

    // Runs `next` with the seconds from `start` to the end of the last
    // stretch of work once `done` holds and a quiet second has followed.
    void untilIdle(qint64 start, std::function<bool()> done, std::function<void(double)> next) {
        auto since = std::make_shared<qint64>(-1);
        then(
            [this, done, since, start] {
                if (*since < 0 && done()) {
                    *since = busy_->now();
                    shownAfter_ = (*since - start) / 1e3;
                }
                return *since >= 0 && busy_->now() - std::max(*since, busy_->lastEnd()) > QUIET_MS;
            },
            [this, start, since, next] { next((std::max(*since, busy_->lastEnd()) - start) / 1e3); }, 20);
    }

    void addFiles() {
        for (const QString& file : media_)
            window_->addFile(file);
        then([this] { return timeline()->clips.size() == std::size_t(2 * media_.size()); }, [this] { layOut(); });
    }

    void layOut() {
        editor_.timelineObserve(timeline());
        editor_.edit(timeline(), [this](Timeline::Object& w) { fill(w, count_); });
        // The files' previews and the layout settle before the project is written.
        untilIdle(busy_->now(), [this] { return timeline()->clips.size() > std::size_t(count_ / 2); },
                  [this](double) { saveAndOpen(); });
    }

    void saveAndOpen() {
        clips_ = timeline()->clips.size();
        if (!window_->timelineProvider()->save(path_) || !window_->newProject(true)) {
            window_->close();
            return;
        }
        open([this](double seconds) {
            figures_.open = seconds;
            figures_.shown = shownAfter_;
            figures_.clips = static_cast<double>(clips_);
            closeProject();
        });
    }

    void open(std::function<void(double)> next) {
        const qint64 start = busy_->now();
        files_.clear();
        window_->openProject(path_);
        untilIdle(start, [this] { return shown(); }, [this, next](double seconds) {
            if (auto* view = window_->findChild<QGraphicsView*>(QStringLiteral("timelineView")))
                view->viewport()->repaint();
            next(seconds);
        });
    }

    void closeProject() {
        const qint64 start = busy_->now();
        if (!window_->newProject(true)) {
            window_->close();
            return;
        }
        untilIdle(start, [this] { return timeline() && timeline()->clips.empty(); }, [this](double seconds) {
            figures_.close = seconds;
            open([this](double seconds) {
                figures_.reopen = seconds;
                figures_.quitting.start();
                window_->close();
            });
        });
    }

    Figures& figures_;
    MainWindow* window_;
    Busy* busy_;
    long long count_;
    QStringList media_;
    QString path_;
    std::size_t clips_ = 0;
    // The files of the opened project, listed once it shows its clips.
    std::set<const Media::File*> files_;
    double shownAfter_ = -1;
    Bench::Editor editor_;
    QElapsedTimer waited_;
};

void BM_OpenThroughTheWindow(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.rmpj"));
    // Distinct files of the same content: each is opened on its own.
    const QString clip = QString::fromStdString(Korvel::Test::CounterClip(320, 180, 30, 60));
    QStringList media;
    for (int i = 0; i < FILES; ++i) {
        media.push_back(folder.filePath(QStringLiteral("clip%1.mp4").arg(i)));
        if (!QFile::exists(media.back()) && !QFile::copy(clip, media.back())) {
            state.SkipWithError("the media files were not made");
            return;
        }
    }
    for (auto _ : state) {
        Figures figures;
        Editor::MainWindowFactory factory;
        factory.create = [&] {
            // A user who has met the tutorials: none shades the window.
            TutorialConditions::achieveAllTutorials(true);
            auto* window = new MainWindow();
            new Scenario(window, state.range(0), media, path, figures);
            return window;
        };
        int argc = 1;
        char name[] = "window_open_bench";
        char* argv[] = {name, nullptr};
        Editor::RunProgram(argc, argv, factory);
        if (figures.reopen < 0) {
            state.SkipWithError("the project was not written, opened and closed");
            break;
        }
        state.SetIterationTime(figures.open);
        state.counters["clips"] = figures.clips;
        state.counters["us_per_clip"] = figures.open * 1e6 / figures.clips;
        state.counters["shown_s"] = figures.shown;
        state.counters["close_s"] = figures.close;
        state.counters["reopen_s"] = figures.reopen;
        state.counters["quit_s"] = figures.quitting.nsecsElapsed() / 1e9;
    }
}
BENCHMARK(BM_OpenThroughTheWindow)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace
