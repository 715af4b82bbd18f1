#include <interface/PubSub/Subscriber.h>
#include <interface/Report/Messages.h>
#include <interface/Report/Progress.h>
#include <interface/Report/Reporter.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Stands in for the main window's report helper: owns every new progress
// object, keeps its own copies of the texts of each change request, and
// lets the test press Cancel.
class FakeReportHelper : public Report::Details::ProgressViewBase {
public:
    FakeReportHelper() : PubSub::Agent("FakeReportHelper") { owner.adder.subscribeAll(typeName()); }

    void changeRequested(Report::Progress* progress, Report::Progress* wanted) override {
        for (const Types::String** text : {&wanted->label, &wanted->title, &wanted->cancelButtonText})
            if (*text)
                *text = &texts.emplace_back(**text);
        Message::View<Report::Progress>::changeRequested(progress, wanted);
    }

    void pressCancel(const Report::Progress* progress) { change(progress)->isCanceled = true; }
    void set(const Report::Progress* progress, bool isCanceled, int passed) {
        auto chain = change(progress);
        chain->isCanceled = isCanceled;
        chain->passed = passed;
    }
    void drop(const Report::Progress* progress) { doRemove(progress); }

    std::deque<Types::String> texts;
};

// A long job that shows its progress and stops when the user cancels it.
class FakeJob : public Report::Reporter {
public:
    FakeJob() : PubSub::Agent("FakeJob") {}

    void start(int total) {
        doAdd(&progress, false);
        // Texts that live only for the request.
        const Types::String title(QStringLiteral("Beat Detection"));
        const Types::String label(QStringLiteral("Detecting audio beats..."));
        const Types::String button(QStringLiteral("Cancel"));
        auto chain = change(&progress);
        chain->title = &title;
        chain->label = &label;
        chain->cancelButtonText = &button;
        chain->total = total;
    }

    // One unit of work; false once the job has stopped.
    bool step() {
        if (stopped)
            return false;
        change(&progress)->passed = ++done;
        return true;
    }

    void canceled(const Report::Progress* cancelled) override {
        ++cancellations;
        stopped = true;
        if (removeOnCancel)
            doRemove(cancelled);
    }

    bool follows() const { return progressIsObserved(&progress); }

    Report::Progress progress;
    int done = 0;
    int cancellations = 0;
    bool stopped = false;
    bool removeOnCancel = true;
};

TEST(ProgressReporterTest, CancelFromTheUserStopsTheRunningJob) {
    FakeReportHelper helper;
    FakeJob job;
    job.start(10);
    ASSERT_TRUE(helper.progressIsOwned(&job.progress)) << "the helper took the progress over";
    EXPECT_EQ(job.progress.total, 10);
    ASSERT_NE(job.progress.title, nullptr);
    EXPECT_EQ(*job.progress.title, QStringLiteral("Beat Detection")) << "the helper's copy, after the job's died";
    EXPECT_EQ(*job.progress.label, QStringLiteral("Detecting audio beats..."));
    EXPECT_EQ(*job.progress.cancelButtonText, QStringLiteral("Cancel"));

    int steps = 0;
    while (job.step()) {
        ++steps;
        if (job.done == 3)
            helper.pressCancel(&job.progress);
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(job.done, 3);
    EXPECT_EQ(job.cancellations, 1);
    EXPECT_FALSE(helper.progressIsObserved(&job.progress)) << "the job removed its progress";
    EXPECT_FALSE(job.follows());
}

TEST(ProgressReporterTest, OnlyTheChangeThatSetsCancelledCallsCanceled) {
    FakeReportHelper helper;
    FakeJob job;
    job.start(4);
    struct Step {
        const char* what;
        bool isCanceled;
        int passed;
        int cancellations;
    };
    const Step steps[] = {
        {"progress only", false, 1, 0},
        {"cancelled", true, 1, 1},
        {"progress while cancelled", true, 2, 1},
        {"cancel cleared", false, 2, 1},
    };
    job.removeOnCancel = false;  // keeps following, to see every change
    for (const Step& s : steps) {
        helper.set(&job.progress, s.isCanceled, s.passed);
        EXPECT_EQ(job.cancellations, s.cancellations) << s.what;
    }
    EXPECT_EQ(job.progress.passed, 2);
    helper.drop(&job.progress);
}

// Receives the report messages as the main window does.
class MessageBox : public PubSub::Subscriber<Report::Info, Report::Warning, Report::Error> {
public:
    MessageBox() : PubSub::Agent("MessageBox") { subscribe(Report::Reporter::globalReport()); }
    void notify(const Report::Info& m) override { shown.push_back("info " + texts(m)); }
    void notify(const Report::Warning& m) override { shown.push_back("warning " + texts(m)); }
    void notify(const Report::Error& m) override { shown.push_back("error " + texts(m)); }

    static std::string texts(const Report::Details::Text& m) {
        return m.title->toStdString() + ": " + m.text->toStdString();
    }
    std::vector<std::string> shown;
};

TEST(ProgressReporterTest, InformAndFaultReachTheUserBeforeTheyReturn) {
    MessageBox box;
    FakeJob job;
    {
        const Types::String title(QStringLiteral("Freeze frame error"));
        const Types::String text(QStringLiteral("Can not set stream position."));
        job.inform(&title, &text);
        EXPECT_EQ(box.shown, std::vector<std::string>{"info Freeze frame error: Can not set stream position."});
    }
    {
        const Types::String title(QStringLiteral("Can not save project file"));
        const Types::String text(QStringLiteral("<p>Can not save project on path</p><p>/a.kvp</p>"));
        job.fault(&title, &text);
    }
    EXPECT_EQ(box.shown, (std::vector<std::string>{
                             "info Freeze frame error: Can not set stream position.",
                             "error Can not save project file: <p>Can not save project on path</p><p>/a.kvp</p>"}));
}

}  // namespace
