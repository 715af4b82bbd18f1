// The memory of the whole program (application object, controllers,
// catalogues, main window, a home of its own) while it holds a project of
// 1080p clips, read from /proc/self/status. It makes two projects from its
// own window, each clip added as a user adds a file: 10 clips of 10 files and
// 100 clips over 20 files (1080p H.264 with AAC, 6 s each), and saves them.
// Then, after a warm-up open of the large one and a new project:
// - the 10-clip project opened: `threads_10`;
// - the 100-clip project opened: `rss_mb` and `threads`;
// - 50 splits through the timeline: `retained_kb_per_split`, the growth from
//   the first split to the last over the 49 after the first;
// - a new project: `rss_after_new_mb`, beside `rss_before_mb` taken after
//   the warm-up;
// - the large project opened again, 300 mixed edits (splits, trims,
//   deletes) and as many undos as the history gives, then a new project:
//   `rss_after_edits_mb`;
// - a long editing session of a 40-clip project (over 20 files): 300 edits
//   through the window, each once the timeline is done with the last
//   (splits, moves, deletes, undos, redos and drags of clips with the
//   mouse), the resident set at its end once steady, `rss_long_session_mb`,
//   and the highest before each edit, `rss_long_session_peak_mb`.
// Each figure is read once the program is quiet: the files opened and the
// resident set steady for a second, and after the splits and a new project
// at least 12 s, as unused decoders close after 5 s and the free heap goes
// back 6 s after the background work. Run under xvfb-run.
#include <EditorProgram.h>
#include <MainWindow/MainWindow.h>
#include <MainWindow/TimelineProvider.h>
#include <util/TutorialConditions.h>
#include <MediaFixtures.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int distinctFiles = 20;

// Distinct 1080p files: the tone's pitch tells them apart.
std::vector<QString> makeFiles() {
    std::vector<QString> files;
    for (int k = 0; k < distinctFiles; ++k) {
        const std::string tone = std::to_string(300 + 20 * k);
        files.push_back(QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
            "memory_1080p_" + std::to_string(k) + ".mp4",
            {"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=30:d=6", "-f", "lavfi", "-i",
             "sine=frequency=" + tone + ":sample_rate=48000:duration=6", "-c:v", "libx264", "-preset", "ultrafast",
             "-g", "30", "-c:a", "aac", "-shortest"})));
    }
    return files;
}

// A field of /proc/self/status as a number (kB for sizes).
long long statusField(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toLongLong();
    return -1;
}
long long residentKb() { return statusField("VmRSS"); }

class TimelineEditor : public Timeline::View {
public:
    TimelineEditor() : PubSub::Agent("MemoryBenchEditor") {}
    void split(const Timeline::Object* timeline, const Timeline::Clip* clip, long long offset) {
        splitClips(timeline, {{clip, offset}});
    }
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
};

struct Figures {
    double rssBefore = -1, rss = -1, threads = -1, threads10 = -1, retainedPerSplit = -1, rssAfterNew = -1,
           rssAfterEdits = -1, rssLongSession = -1,
           rssLongSessionPeak = -1;
};

// The steps on the program's event loop: each waits until its condition
// holds, then acts. The window closes at the end or when a step gives up.
class Scenario : public QObject {
public:
    Scenario(MainWindow* window, std::vector<QString> files, QString folder, Figures& figures)
        : QObject(window), window_(window), files_(std::move(files)), folder_(std::move(folder)), figures_(figures) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        plan();
        timer_.start();
    }

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    const Timeline::Object* timeline() const { return window_->timelineProvider()->timeline(); }
    QString path(const char* name) const { return folder_ + QLatin1Char('/') + QLatin1String(name); }

    void then(std::function<bool()> ready, std::function<void()> act) { steps_.push_back({std::move(ready), std::move(act)}); }
    void then(std::function<void()> act) { then([] { return true; }, std::move(act)); }

    void poll() {
        while (!steps_.empty()) {
            if (!steps_.front().ready()) {
                if (waited_.elapsed() > 180000) {
                    LOG(ERROR) << "A step of the memory bench gave up";
                    steps_.clear();
                    window_->close();
                }
                return;
            }
            const Step step = std::move(steps_.front());
            steps_.pop_front();
            waited_.start();
            step.act();
            // An act that posts work is followed on the next poll.
            return;
        }
    }

    // Every clip's file opened and the timeline holding `clips`.
    bool loaded(std::size_t clips) const {
        const Timeline::Object* t = timeline();
        if (!t || t->clips.size() != clips || window_->timelineProvider()->isBusy())
            return false;
        for (const auto& [clip, timing] : t->clips)
            if (clip->file && (!clip->file->isOpened || clip->file->isOpening))
                return false;
        return true;
    }

    // Quiet: the resident set steady within 1 MB over a second, and at
    // least `least` milliseconds after the step began.
    std::function<bool()> quiet(int least = 0) {
        return [this, least, readings = std::make_shared<std::vector<long long>>(),
                clock = std::make_shared<QElapsedTimer>()] {
            if (clock->isValid() && clock->elapsed() < 250)
                return false;
            clock->start();
            readings->push_back(residentKb());
            if (readings->size() < 5 || waited_.elapsed() < least)
                return false;
            const auto last = readings->end() - 5;
            const auto [low, high] = std::minmax_element(last, readings->end());
            return *high - *low < 1024 || readings->size() > 80;
        };
    }

    // Adds the files of `order` one by one as a user adds them, then saves
    // the project under `name` and starts a new one.
    void makeProject(const std::vector<int>& order, const char* name) {
        then([this, order] {
            for (const int k : order)
                window_->addFile(files_[k]);
        });
        then([this, clips = order.size() * 2] { return loaded(clips); },
             [this, name] {
                 if (!window_->timelineProvider()->save(path(name))) {
                     fail("the project was not saved");
                     return;
                 }
                 window_->newProject(true);
             });
        then([this] { return loaded(0); }, [] {});
    }

    void open(const char* name, std::size_t clips) {
        then([this, name] { window_->openProject(path(name)); });
        then([this, clips] { return loaded(clips); }, [] {});
        then(quiet(), [] {});
    }

    // Saved first, as the window would otherwise ask whether to save it.
    void newProject() {
        then([this] {
            if (window_->timelineProvider()->isModified() && !window_->timelineProvider()->save(path("scratch.rmpj"))) {
                fail("the edited project was not saved");
                return;
            }
            window_->newProject(true);
        });
        then([this] { return loaded(0); }, [] {});
        then(quiet(12000), [] {});
    }

    // The main clips in timeline order.
    std::vector<const Timeline::Clip*> mainClips() const {
        std::vector<std::pair<long long, const Timeline::Clip*>> ordered;
        for (const auto& [clip, timing] : timeline()->clips)
            if (timing.track == TrackTypes::MainVideo)
                ordered.emplace_back(timing.timestamp, clip);
        std::sort(ordered.begin(), ordered.end());
        std::vector<const Timeline::Clip*> clips;
        for (const auto& entry : ordered)
            clips.push_back(entry.second);
        return clips;
    }

    // Splits main clip `index` at its middle, and waits for the cut.
    void split(std::size_t index) {
        auto before = std::make_shared<std::size_t>();
        then([this, index, before] {
            *before = timeline()->clips.size();
            const std::vector<const Timeline::Clip*> clips = mainClips();
            const Timeline::Clip* clip = clips[index % clips.size()];
            editor_.split(timeline(), clip, timeline()->clips.at(clip).duration / 2);
        });
        then([this, before] { return timeline()->clips.size() > *before; }, [] {});
    }

    // Edit `n` of a mixed session: a split, a trim of a clip's end or a
    // delete of a main clip with its sound.
    void mixedEdit(int n) {
        if (n % 3 == 0) {
            split(std::size_t(n * 7));
            return;
        }
        then([this, n] {
            const std::vector<const Timeline::Clip*> clips = mainClips();
            const Timeline::Clip* clip = clips[std::size_t(n * 13) % clips.size()];
            editor_.edit(timeline(), [&](Timeline::Object& w) {
                if (n % 3 == 1)
                    w.clips.at(clip).duration = std::max(500LL, w.clips.at(clip).duration - 200);
                else
                    removeWithSound(w, clip);
            });
        });
    }

    static void removeWithSound(Timeline::Object& w, const Timeline::Clip* clip) {
        std::vector<const Timeline::Clip*> gone{clip};
        for (const auto& [linked, link] : w.links)
            if (link.master == clip)
                gone.push_back(linked);
        for (const Timeline::Clip* c : gone) {
            w.clips.erase(c);
            w.links.erase(c);
        }
    }

    // Edit `n` of a long session, once the timeline is done with the one
    // before: a split, a main clip moved in front of the one before it, a
    // delete of a main clip with its sound, an undo, a redo, or a main clip
    // dragged with the mouse by half its width.
    void sessionEdit(int n) {
        const auto settled = [this] { return !window_->timelineProvider()->isBusy(); };
        then([this] { figures_.rssLongSessionPeak = std::max(figures_.rssLongSessionPeak, residentKb() / 1024.0); });
        switch (n % 6) {
        case 0:
            then(settled, [] {});
            split(std::size_t(n * 7));
            return;
        case 3:
            then(settled, [this] { window_->executeUndo(); });
            return;
        case 4:
            then(settled, [this] { window_->executeRedo(); });
            return;
        case 5:
            then(settled, [this, n] { dragClip(std::size_t(n * 11)); });
            return;
        }
        then(settled, [this, n] {
            const std::vector<const Timeline::Clip*> clips = mainClips();
            if (clips.size() < 2)
                return;
            const std::size_t k = 1 + std::size_t(n * 13) % (clips.size() - 1);
            const Timeline::Clip* clip = clips[k];
            const Timeline::Clip* before = clips[k - 1];
            editor_.edit(timeline(), [&](Timeline::Object& w) {
                if (n % 6 == 1)
                    w.clips.at(clip).timestamp = w.clips.at(before).timestamp;
                else
                    removeWithSound(w, clip);
            });
        });
    }

    void dragClip(std::size_t index) {
        TimelineScene* scene = window_->findChild<TimelineWidget*>(QStringLiteral("timeline"))->timelineScene();
        const std::vector<const Timeline::Clip*> clips = mainClips();
        TimelineScene::ClipItem* item = scene->clipItem(clips[index % clips.size()]);
        if (!item || scene->views().isEmpty())
            return;
        QGraphicsView* view = scene->views().front();
        view->ensureVisible(item, 0, 0);
        const QRectF bounds = item->mapRectToScene(item->boundingRect());
        const QPoint from = view->mapFromScene(bounds.center());
        const QPoint to = view->mapFromScene(bounds.center() + QPointF(bounds.width() / 2, 0));
        QWidget* viewport = view->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    }

    void plan() {
        // The start dialog is not part of the measure.
        then(
            [this] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                return !QApplication::activeModalWidget() && timeline();
            },
            [this] { editor_.timelineObserve(timeline()); });
        std::vector<int> ten(10);
        for (int k = 0; k < 10; ++k)
            ten[k] = k;
        std::vector<int> hundred(100);
        for (int k = 0; k < 100; ++k)
            hundred[k] = k % distinctFiles;
        makeProject(ten, "ten.rmpj");
        makeProject(hundred, "hundred.rmpj");
        std::vector<int> forty(40);
        for (int k = 0; k < 40; ++k)
            forty[k] = k % distinctFiles;
        makeProject(forty, "forty.rmpj");

        open("hundred.rmpj", 200);
        newProject();
        then([this] { figures_.rssBefore = residentKb() / 1024.0; });

        open("ten.rmpj", 20);
        then([this] { figures_.threads10 = double(statusField("Threads")); });
        newProject();

        open("hundred.rmpj", 200);
        then([this] {
            figures_.rss = residentKb() / 1024.0;
            figures_.threads = double(statusField("Threads"));
        });

        auto first = std::make_shared<long long>();
        constexpr int splits = 50;
        for (int i = 0; i < splits; ++i) {
            // Every other clip, so that no clip is cut twice.
            split(std::size_t(i) * 2 + 1 + std::size_t(i));
            if (i == 0 || i == splits - 1)
                then(quiet(12000), [this, first, i] {
                    if (i == 0)
                        *first = residentKb();
                    else
                        figures_.retainedPerSplit = double(residentKb() - *first) / (splits - 1);
                });
        }
        newProject();
        then([this] { figures_.rssAfterNew = residentKb() / 1024.0; });

        open("hundred.rmpj", 200);
        for (int n = 0; n < 300; ++n)
            mixedEdit(n);
        then([this] {
            for (int n = 0; n < 300; ++n)
                window_->executeUndo();
        });
        then(quiet(), [] {});
        newProject();
        then([this] { figures_.rssAfterEdits = residentKb() / 1024.0; });

        open("forty.rmpj", 80);
        for (int n = 0; n < 300; ++n)
            sessionEdit(n);
        then([this] { return !window_->timelineProvider()->isBusy(); }, [] {});
        then(quiet(), [this] {
            figures_.rssLongSession = residentKb() / 1024.0;
            if (window_->timelineProvider()->isModified() && !window_->timelineProvider()->save(path("scratch.rmpj")))
                LOG(ERROR) << "The edited project was not saved";
            editor_.timelineForget(timeline());
            window_->close();
        });
    }

    void fail(const char* what) {
        LOG(ERROR) << "The memory bench failed: " << what;
        steps_.clear();
        window_->close();
    }

    MainWindow* window_;
    const std::vector<QString> files_;
    const QString folder_;
    Figures& figures_;
    TimelineEditor editor_;
    QTimer timer_;
    QElapsedTimer waited_;
    std::deque<Step> steps_;
};

void BM_ProjectMemory(benchmark::State& state) {
    const std::vector<QString> files = makeFiles();
    QTemporaryDir folder;
    for (auto _ : state) {
        Figures figures;
        Editor::MainWindowFactory factory;
        factory.create = [&] {
            // A user who has met the tutorials: none shades the window.
            TutorialConditions::achieveAllTutorials(true);
            auto* window = new MainWindow();
            new Scenario(window, files, folder.path(), figures);
            return window;
        };
        int argc = 1;
        char name[] = "window_memory_bench";
        char* argv[] = {name, nullptr};
        Editor::RunProgram(argc, argv, factory);
        if (figures.rssLongSession < 0) {
            state.SkipWithError("the scenario did not run to its end");
            break;
        }
        state.counters["rss_before_mb"] = figures.rssBefore;
        state.counters["rss_mb"] = figures.rss;
        state.counters["threads"] = figures.threads;
        state.counters["threads_10"] = figures.threads10;
        state.counters["retained_kb_per_split"] = figures.retainedPerSplit;
        state.counters["rss_after_new_mb"] = figures.rssAfterNew;
        state.counters["rss_after_edits_mb"] = figures.rssAfterEdits;
        state.counters["rss_long_session_mb"] = figures.rssLongSession;
        state.counters["rss_long_session_peak_mb"] = figures.rssLongSessionPeak;
    }
}
BENCHMARK(BM_ProjectMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
