#include "MainWindow/Autotester.h"

#include "MainWindow/MainWindowImpl.h"

#include <util/Autotest/CollectionChecker.h>
#include <view/Timeline/TimelineWidget.h>
#include <widgets/PreviewProviders/PreviewProviders.h>

#include <interface/Autotest/Messages.h>
#include <interface/Autotest/View.h>
#include <interface/Media/File.h>
#include <interface/Media/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Types/String.h>

#include <glog/logging.h>

#include <QtCore/QEventLoop>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <algorithm>

class MainWindow::Autotester::Impl
    : public Autotest::View,
      public Timeline::View,
      public Media::View<Media::File>,
      public PubSub::Publisher<Autotest::ExitRequest>,
      public PubSub::Subscriber<Timeline::FileAddingNotification, Timeline::UserFileAnalyzedNotification> {
public:
    explicit Impl(MainWindow* window) : PubSub::Agent("MainWindow::Autotester"), window_(window) {
        Autotest::View::observeAll();
    }

    void setTimeline(const Timeline::Object* timeline) {
        if (timeline_) {
            timelineForget(timeline_);
            unsubscribe(timeline_);
        }
        timeline_ = timeline;
        if (timeline_) {
            timelineObserve(timeline_);
            subscribe(timeline_);
        }
    }

    const Autotest::Object* test() const {
        return Autotest::View::objects.empty() ? nullptr : Autotest::View::objects.begin()->first;
    }

    void projectLoadFailed() {
        if (!test())
            return;
        loadFailed_ = true;
        LOG(WARNING) << "Self-test ends: the project did not load";
        exit();
    }

    void openProject(const Autotest::Object* test) override {
        // Without a project the window would ask the user for one.
        if (!test->inputProject || test->inputProject->isEmpty()) {
            loadFailed_ = true;
            LOG(ERROR) << "Self-test ends: no project to open was given";
            exit();
            return;
        }
        window_->openProject(QString(*test->inputProject));
        // The load may have settled before the window returned.
        followOpeningFiles();
        if (!loadFailed_ && !isLoaded())
            wait(loadWait_, "the project to load");
    }

    void exitEditor(const Autotest::Object*) override { window_->close(); }

    void checkVideoEffects(const Autotest::Object* test) override {
        Checker::checkVideoEffects(test->frameCount, checkPath(test), window_->findChild<EffectPreviewProvider*>());
    }

    void checkTransitions(const Autotest::Object* test) override {
        Checker::checkTransitions(test->frameCount, checkPath(test),
                                  window_->findChild<TransitionPreviewProvider*>());
    }

    void openFiles(const Autotest::Object* test) override {
        QStringList paths;
        for (const Types::String* path : test->inputFiles)
            if (path && !paths.contains(QString(*path)))
                paths.append(QString(*path));
        if (paths.isEmpty())
            return;
        pendingFiles_ = paths.size();
        window_->impl_->form->timeline->addFiles(paths);
        if (pendingFiles_ > 0)
            wait(filesWait_, "the added files to be analysed");
    }

    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object*) override {
        if (timeline != timeline_ || !loadWait_.isRunning())
            return;
        followOpeningFiles();
        if (isLoaded())
            loadWait_.quit();
    }
    using Timeline::View::timelineChanged;

    void fileChanged(const Media::File*) override {
        if (loadWait_.isRunning() && isLoaded())
            loadWait_.quit();
    }
    using Media::View<Media::File>::fileChanged;

    void notify(const Timeline::FileAddingNotification& notification) override {
        const Autotest::Object* running = test();
        if (running && running->testType == Autotest::TestType::OpenFiles && notification.file)
            subscribe(notification.file);
    }

    void notify(const Timeline::UserFileAnalyzedNotification& notification) override {
        unsubscribe(notification.object);
        if (pendingFiles_ > 0 && --pendingFiles_ == 0)
            filesWait_.quit();
    }

    std::chrono::milliseconds waitLimit{std::chrono::minutes(10)};

private:
    static QString checkPath(const Autotest::Object* test) {
        return test->saveCheckPath ? QString(*test->saveCheckPath) : QString();
    }

    // The loaded timeline can be played and exported once it has its
    // composition and the media files of its clips have ended opening.
    bool isLoaded() const {
        return timeline_ && timeline_->composition &&
               std::none_of(timeline_->clips.begin(), timeline_->clips.end(), [](const auto& entry) {
                   return entry.first->file && entry.first->file->isOpening;
               });
    }

    // Follows the clips' files that are still opening, to hear them end.
    void followOpeningFiles() {
        if (!timeline_)
            return;
        for (const auto& entry : timeline_->clips) {
            const Media::File* file = entry.first->file;
            if (file && file->isOpening && !fileIsObserved(file))
                fileObserve(file);
        }
    }

    // Runs `loop` until it is ended or the limit has passed; the latter
    // fails the run.
    void wait(QEventLoop& loop, const char* what) {
        QTimer limit;
        limit.setSingleShot(true);
        bool expired = false;
        QObject::connect(&limit, &QTimer::timeout, &loop, [&loop, &expired] {
            expired = true;
            loop.quit();
        });
        limit.start(waitLimit);
        loop.exec();
        if (!expired)
            return;
        LOG(ERROR) << "Self-test failed: waited in vain for " << what;
        exit();
    }

    void exit() {
        if (const Autotest::Object* running = test())
            PubSub::publish(Autotest::ExitRequest(running));
    }

    MainWindow* window_;
    const Timeline::Object* timeline_ = nullptr;
    QEventLoop loadWait_;
    QEventLoop filesWait_;
    bool loadFailed_ = false;
    int pendingFiles_ = 0;
};

MainWindow::Autotester::Autotester(MainWindow* window) : QObject(window), impl_(std::make_unique<Impl>(window)) {}

MainWindow::Autotester::~Autotester() = default;

void MainWindow::Autotester::setTimeline(const Timeline::Object* timeline) { impl_->setTimeline(timeline); }

bool MainWindow::Autotester::isTestMode() const { return impl_->test() != nullptr; }

void MainWindow::Autotester::projectLoadFailed() { impl_->projectLoadFailed(); }

void MainWindow::Autotester::setWaitLimit(std::chrono::milliseconds limit) { impl_->waitLimit = limit; }
