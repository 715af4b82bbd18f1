// Beat detections that the beat tool asks for, run by the handler over the
// real beat detection controller on a generated click track, with the main
// window's progress windows.
#include "CompositionChainSupport.h"

#include <MainWindow/ReportHelper.h>
#include <handlers/BeatDetectionHandler.h>
#include <logic/BeatDetection/Controller.h>

#include <interface/BeatDetection/Messages.h>
#include <interface/BeatDetection/Object.h>
#include <interface/BeatDetection/SubscriptionObject.h>
#include <interface/Media/Audio.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Clicks every 0.5 s, stereo 16-bit.
std::string clickTrack(int seconds) {
    const std::string click = "if(lt(mod(t\\,0.5)\\,0.005)\\,0.8*sin(2*PI*2000*t)\\,0)";
    return Korvel::Test::MakeWithFfmpeg("beat_handler_clicks_" + std::to_string(seconds) + ".wav",
                                        {"-f", "lavfi", "-i",
                                         "aevalsrc=exprs=" + click + "|" + click + ":s=44100:d=" +
                                             std::to_string(seconds),
                                         "-c:a", "pcm_s16le"});
}

// The beat tool: asks for a detection on its own subscription object and
// hears the states and the cancel requests sent on it.
class BeatTool : public PubSub::Subscriber<BeatDetection::DetectionNotification, BeatDetection::CancelRequest>,
                 public PubSub::Publisher<BeatDetection::StartDetectionRequest> {
public:
    BeatTool() : PubSub::Agent("BeatTool") { subscribe(&subscription); }
    ~BeatTool() override { unsubscribe(&subscription); }
    void detect(const Media::Audio* audio) {
        PubSub::publish(BeatDetection::StartDetectionRequest(&subscription, audio));
    }
    void notify(const BeatDetection::DetectionNotification& message) override {
        if (message.state != Progress::Running) {
            ended = message.state;
            // The helper that ran the detection keeps the rhythm; a tool copies it.
            beats = message.rhythm ? message.rhythm->beats.size() : 0;
        } else {
            percents.push_back(static_cast<int>(message.progress * 100 + 0.5));
        }
    }
    void notify(const BeatDetection::CancelRequest&) override { ++cancels; }

    BeatDetection::SubscriptionObject subscription;
    std::vector<int> percents;
    Progress::State ended = Progress::NotStarted;
    std::size_t beats = 0;
    int cancels = 0;
};

// The error lines written to the log.
class ErrorLog : public google::LogSink {
public:
    ErrorLog() { google::AddLogSink(this); }
    ~ErrorLog() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override {
        if (severity == google::GLOG_ERROR)
            lines.emplace_back(message, length);
    }
    std::vector<std::string> lines;
};

std::vector<QProgressDialog*> progressWindows() {
    std::vector<QProgressDialog*> found;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<QProgressDialog*>(widget); window && window->isVisible())
            found.push_back(window);
    return found;
}

// The progress windows that showed and the values they showed while up,
// caught as they happen: a detection that outruns the event loop may open
// its window and finish between two turns of a waiting loop.
class ShownProgress : public QObject {
public:
    ShownProgress() { qApp->installEventFilter(this); }
    ~ShownProgress() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* window = qobject_cast<QProgressDialog*>(object);
        if (event->type() != QEvent::Show || !window)
            return false;
        ++opened;
        for (QProgressBar* bar : window->findChildren<QProgressBar*>())
            QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, window](int value) {
                // A window not yet given a value shows -1.
                if (window->isVisible() && value >= 0 && (values.empty() || values.back() != value))
                    values.push_back(value);
            }, Qt::UniqueConnection);
        return false;
    }
    int opened = 0;
    std::vector<int> values;
};

// Runs the deletions that the handler defers until the windows are gone;
// whether they went.
bool windowsClose() {
    return TestSupport::pumpUntil([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return progressWindows().empty();
    });
}

class BeatDetectionHandlerTest : public testing::Test {
protected:
    CompositionTest::Chain chain;
    BeatDetection::Controller beats{2000};
    QWidget mainWindow;
    ReportHelper* reports = new ReportHelper(&mainWindow);
    BeatDetectionHandler* handler = new BeatDetectionHandler(&mainWindow);
    BeatTool tool;
};

TEST_F(BeatDetectionHandlerTest, TheWindowOpensAtTheFirstProgressFollowsItAndClosesAtTheEnd) {
    const Media::Audio* audio = chain.audio(clickTrack(120));
    ASSERT_NE(audio, nullptr);
    ShownProgress shown;
    tool.detect(audio);
    EXPECT_TRUE(progressWindows().empty()) << "a request alone opens no window";
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return tool.ended != Progress::NotStarted; }));
    EXPECT_EQ(tool.ended, Progress::Finished);
    EXPECT_EQ(tool.beats, 240u) << "the tool hears the clicks found";
    EXPECT_TRUE(windowsClose()) << "the finished state closes it";
    EXPECT_EQ(shown.opened, 1) << "one window was up while the detection ran";
    EXPECT_FALSE(tool.percents.empty());
    for (int value : shown.values)
        EXPECT_NE(std::find(tool.percents.begin(), tool.percents.end(), value), tool.percents.end())
            << "the window shows the reported " << value;
}

TEST_F(BeatDetectionHandlerTest, CancelSendsOneRequestAndTheCancelledStateClosesTheWindow) {
    const Media::Audio* audio = chain.audio(clickTrack(300));
    ASSERT_NE(audio, nullptr);
    tool.detect(audio);
    ASSERT_TRUE(TestSupport::pumpUntil(
        [] { return progressWindows().size() == 1 && !progressWindows().front()->windowTitle().isEmpty(); }));
    QProgressDialog* window = progressWindows().front();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Beat Detection"));
    EXPECT_EQ(window->labelText(), QStringLiteral("Detecting audio beats..."));
    EXPECT_EQ(window->maximum(), 100);
    auto* cancel = window->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_EQ(tool.cancels, 1);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return tool.ended != Progress::NotStarted; }));
    EXPECT_EQ(tool.ended, Progress::Cancelled);
    EXPECT_TRUE(windowsClose());
    EXPECT_EQ(tool.cancels, 1) << "one cancel request only";
}

TEST_F(BeatDetectionHandlerTest, AFailureIsLoggedOnceAndLeavesNoWindow) {
    ErrorLog log;
    Media::Audio nobodys;
    tool.detect(&nobodys);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return tool.ended != Progress::NotStarted; }));
    EXPECT_EQ(tool.ended, Progress::Failed);
    EXPECT_TRUE(windowsClose());
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), std::string("Beat detection failed")), 1);
}

}  // namespace
