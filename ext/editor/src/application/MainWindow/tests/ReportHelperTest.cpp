#include "MainWindowFixture.h"

#include <MainWindow/ReportHelper.h>
#include <util/Dialog/Dialog.h>
#include <view/Timeline/TimelineWidget.h>

#include <interface/Report/Messages.h>
#include <interface/Report/Progress.h>
#include <interface/Report/Reporter.h>
#include <interface/Types/String.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using MainWindowTests::Boxes;

std::vector<QProgressDialog*> progressWindows() {
    std::vector<QProgressDialog*> found;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<QProgressDialog*>(widget))
            found.push_back(window);
    return found;
}

QProgressDialog* progressWindow() {
    const auto windows = progressWindows();
    return windows.size() == 1 ? windows.front() : nullptr;
}

// The engines that closed go on the next turn of the event loop, which a
// test without a running loop has to run by hand.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

int visibleProgressWindows() {
    int visible = 0;
    for (QProgressDialog* window : progressWindows())
        visible += window->isVisible() ? 1 : 0;
    return visible;
}

// A long job as the program's jobs run one: it asks for its progress object
// to be shown, sends changes with texts that live only for the request, and
// stops when the user cancels.
class Job : public Report::Reporter {
public:
    Job() : PubSub::Agent("ReportHelperTest::Job") {}
    ~Job() override { stop(); }

    void start(bool uniqueModal, const QString& cancelText = QStringLiteral("Cancel")) {
        progress.uniqueModal = uniqueModal;
        doAdd(&progress, false);
        send(0, 10, QStringLiteral("Starting"), cancelText);
    }
    void send(int passed, int total, const QString& label, const QString& cancelText = QStringLiteral("Cancel")) {
        if (!follows())
            return;
        const Types::String labelText(label);
        const Types::String titleText(QStringLiteral("Working"));
        const Types::String cancel(cancelText);
        auto chain = change(&progress);
        chain->passed = passed;
        chain->total = total;
        chain->label = &labelText;
        chain->title = &titleText;
        chain->cancelButtonText = cancelText.isNull() ? nullptr : &cancel;
    }
    void stop() {
        if (follows())
            doRemove(&progress);
    }
    void canceled(const Report::Progress*) override { ++cancellations; }
    bool follows() const { return progressIsObserved(&progress); }

    Report::Progress progress;
    int cancellations = 0;
};

class ReportHelperTest : public testing::Test {
protected:
    void SetUp() override {
        Dialog::initialize(false);
        mainWindow.resize(400, 300);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }
    void TearDown() override {
        job.reset();
        delete helper.data();
        TestSupport::settle();
        runDeferredDeletes();
    }

    QWidget mainWindow;
    QPointer<ReportHelper> helper = new ReportHelper(&mainWindow);
    std::unique_ptr<Job> job = std::make_unique<Job>();
    Boxes boxes;
};

TEST_F(ReportHelperTest, ABurstOfChangesUpdatesTheWindowOnceWithTheLastValues) {
    job->start(true);
    TestSupport::settle();
    QProgressDialog* window = progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->parentWidget(), &mainWindow);
    auto* bar = window->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isTextVisible());
    QSignalSpy values(bar, &QProgressBar::valueChanged);

    for (int step = 1; step <= 10; ++step)
        job->send(step, 10, QStringLiteral("Step %1").arg(step));
    EXPECT_EQ(values.count(), 0) << "updated before the event loop ran";
    TestSupport::settle();

    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 10);
    EXPECT_EQ(window->labelText(), QStringLiteral("Step 10"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Working"));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The object points at texts that outlive the job's request.
    ASSERT_NE(job->progress.label, nullptr);
    EXPECT_EQ(QString(*job->progress.label), QStringLiteral("Step 10"));
    // Done is not closed: the job removes its object.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->value(), 10);
}

TEST_F(ReportHelperTest, CancelMarksTheObjectAndLeavesTheWindowUntilTheJobRemovesIt) {
    job->start(true);
    TestSupport::settle();
    QPointer<QProgressDialog> window = progressWindow();
    ASSERT_NE(window, nullptr);
    auto* cancel = window->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));

    QTest::mouseClick(cancel, Qt::LeftButton);
    TestSupport::settle();
    EXPECT_EQ(job->cancellations, 1);
    EXPECT_TRUE(job->progress.isCanceled);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());

    job->stop();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(job->follows());
    TestSupport::settle();
    runDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(progressWindows().empty());
}

// A job may add its object again once the engine that held it has gone; the
// object must not point at the gone engine's texts.
TEST_F(ReportHelperTest, AnObjectAddedAgainAfterItsEngineWentKeepsNoTextOfIt) {
    for (const bool helperGoes : {false, true}) {
        SCOPED_TRACE(helperGoes ? "the helper goes" : "the job removes it");
        job->start(true);
        TestSupport::settle();
        ASSERT_NE(job->progress.label, nullptr);
        if (helperGoes) {
            delete helper.data();
            helper = new ReportHelper(&mainWindow);
        } else {
            job->stop();
        }
        TestSupport::settle();
        runDeferredDeletes();
        EXPECT_EQ(job->progress.label, nullptr);
        EXPECT_EQ(job->progress.title, nullptr);
        EXPECT_EQ(job->progress.cancelButtonText, nullptr);

        job->start(true);
        TestSupport::settle();
        QProgressDialog* window = progressWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->labelText(), QStringLiteral("Starting"));
        job->stop();
        TestSupport::settle();
        runDeferredDeletes();
    }
}

TEST_F(ReportHelperTest, ANullCancelTextDropsTheButtonAndALaterTextBringsItBack) {
    job->start(true, QString());
    job->send(1, 10, QStringLiteral("Going"), QString());
    TestSupport::settle();
    QProgressDialog* window = progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QPushButton*>(), nullptr);

    job->send(2, 10, QStringLiteral("Going"), QStringLiteral("Stop"));
    TestSupport::settle();
    auto* button = window->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Stop"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(job->cancellations, 1);
}

struct ModalCase {
    const char* name;
    bool dialogOpen;
    bool uniqueModal;
    bool parentIsDialog;
    bool shownAtOnce;
};

class ReportHelperModalTest : public ReportHelperTest, public testing::WithParamInterface<ModalCase> {};

TEST_P(ReportHelperModalTest, TheWindowTakesItsParentAndShowsByTheModalRules) {
    const ModalCase& c = GetParam();
    QDialog dialog(&mainWindow);
    if (c.dialogOpen) {
        dialog.setModal(true);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    }
    job->start(c.uniqueModal);
    QProgressDialog* window = progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), c.parentIsDialog ? static_cast<QWidget*>(&dialog) : &mainWindow);
    EXPECT_EQ(window->isVisible(), c.shownAtOnce);
    if (c.shownAtOnce)
        return;

    job->send(1, 10, QStringLiteral("Still waiting"));
    EXPECT_FALSE(window->isVisible()) << "shown over another modal window";
    dialog.hide();
    job->send(2, 10, QStringLiteral("Now"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportHelperModalTest,
                         testing::Values(ModalCase{"NoModalWindow", false, false, false, true},
                                         ModalCase{"NoModalWindowUnique", false, true, false, true},
                                         ModalCase{"OverTheModalDialog", true, false, true, true},
                                         ModalCase{"UniqueWaitsForTheDialog", true, true, false, false}),
                         [](const testing::TestParamInfo<ModalCase>& info) { return info.param.name; });

TEST_F(ReportHelperTest, MessagesBecomeWarningBoxes) {
    Job sender;
    const Types::String title(QStringLiteral("Beat detection"));
    const Types::String text(QStringLiteral("The file has no audio."));
    sender.inform(&title, &text);
    sender.fault(&title, &text);
    PubSub::publish(Report::Warning(&title, &text));
    ASSERT_EQ(boxes.shown.size(), 3u);
    for (const MainWindowTests::Message& shown : boxes.shown) {
        EXPECT_EQ(shown.title, QString(title));
        EXPECT_EQ(shown.text, QString(text));
    }
}

TEST_F(ReportHelperTest, TestModeShowsNothingAndTakesNothing) {
    helper->setAutotestMode(true);
    job->start(true);
    TestSupport::settle();
    EXPECT_TRUE(progressWindows().empty());
    EXPECT_FALSE(job->follows()) << "the object was taken";

    const Types::String title(QStringLiteral("Title"));
    const Types::String text(QStringLiteral("Text"));
    job->inform(&title, &text);
    job->fault(&title, &text);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ReportHelperTest, TheHelperGoingClosesItsWindowsAndLetsTheJobsGo) {
    job->start(true);
    Job second;
    second.start(true);
    ASSERT_EQ(progressWindows().size(), 2u);

    delete helper.data();
    EXPECT_TRUE(progressWindows().empty());
    EXPECT_FALSE(job->follows());
    EXPECT_FALSE(second.follows());
    // Later changes and removals reach no one.
    job->send(3, 10, QStringLiteral("Late"));
    job->stop();
    TestSupport::settle();
}

TEST_F(ReportHelperTest, TheParentGoingFirstLeavesTheEngineWithoutAWindow) {
    auto* dialog = new QDialog(&mainWindow);
    dialog->setModal(true);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    job->start(false);
    QPointer<QProgressDialog> window = progressWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->parentWidget(), dialog);

    delete dialog;
    EXPECT_TRUE(window.isNull());
    job->send(5, 10, QStringLiteral("Going on"));
    TestSupport::settle();
    EXPECT_TRUE(job->follows());
    job->stop();
    TestSupport::settle();

    // And the helper going with a window whose parent went first.
    auto* other = new QDialog(&mainWindow);
    other->setModal(true);
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
    job->start(false);
    delete other;
    delete helper.data();
    EXPECT_FALSE(job->follows());
}

using ReportHelperWindowTest = MainWindowTests::MainWindowFixture;

// The timeline's analysis of added files is a real job: its progress shows
// in one window while the files open, and the window goes when they have.
TEST_F(ReportHelperWindowTest, AddedFilesShowTheirAnalysisInOneWindow) {
    class Watch : public Report::Details::ProgressViewBase {
    public:
        Watch() : PubSub::Agent("ReportHelperTest::Watch") { observeAll(); }
        void progressChanged(const Report::Progress*) override {
            ++changes;
            most = std::max(most, visibleProgressWindows());
        }
        void progressRemoved() override { ++removals; }
        int changes = 0;
        int most = 0;
        int removals = 0;
    } watch;
    const QStringList files = {QString::fromStdString(Korvel::Test::Fixture("h264_aac.mp4")),
                               QString::fromStdString(Korvel::Test::Fixture("vp9_opus.webm")),
                               QString::fromStdString(Korvel::Test::Fixture("mjpeg.avi"))};
    child<TimelineWidget>("timeline")->addFiles(files);
    // The report shows from a batch step that finds files still opening;
    // run one before their results arrive, as a slow machine's would not.
    timelines->scheduledClipAdd();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return watch.removals > 0; }));
    TestSupport::settle();
    runDeferredDeletes();

    EXPECT_GE(clipCount(), 3);
    EXPECT_GT(watch.changes, 0);
    EXPECT_EQ(watch.most, 1);
    EXPECT_EQ(visibleProgressWindows(), 0);
    EXPECT_TRUE(progressWindows().empty());
}

}  // namespace
