// The stabilization controller over stand-in jobs: what it publishes for
// each outcome, cancelling by path, and the clean-up at start-up.
#include <logic/Stabilization/Controller.h>
#include <logic/Stabilization/FileStabilizer.h>
#include <logic/Stabilization/ICreatorFileStabilizer.h>
#include <logic/Stabilization/Leftovers.h>
#include <logic/Task/Controller.h>

#include <interface/Stabilization/Object.h>
#include <interface/Task/Reporter.h>
#include <interface/Types/String.h>

#include <settings/Settings.h>

#include <EventLoop.h>
#include <SettingsSandbox.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace {

using Stabilization::FileStabilizeNotification;
using Stabilization::FileStabilizer;
using TestSupport::pumpUntil;

struct Outcome {
    int result;
    QString output;
    int errorCode;
};

// What the stand-in jobs share with the test.
struct Jobs {
    std::atomic<bool> release{false};
    std::atomic<int> alive{0};
    std::atomic<int> ran{0};
    // Jobs that ran to their end without being cancelled.
    std::atomic<int> completed{0};
};

// Reports 0.25, then waits (still reporting, so that it hears a cancel)
// until released, and ends with its outcome.
class StandIn : public FileStabilizer {
public:
    StandIn(Jobs& jobs, Outcome outcome) : jobs_(jobs), outcome_(std::move(outcome)) { ++jobs_.alive; }
    ~StandIn() override { --jobs_.alive; }

    void execute(Task::Object::Reporter* reporter) override {
        ++jobs_.ran;
        reporter->report(0.25);
        while (!jobs_.release) {
            reporter->report(0.25);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        output_ = outcome_.output;
        ++jobs_.completed;
    }
    int errorCode() const override { return outcome_.errorCode; }
    const Types::String& filePathOutput() const override { return output_; }
    int result() const override { return outcome_.result; }

private:
    Jobs& jobs_;
    const Outcome outcome_;
    Types::String output_;
};

class StandInCreator : public Stabilization::ICreatorFileStabilizer {
public:
    explicit StandInCreator(Jobs& jobs) : jobs_(jobs) {}
    FileStabilizer* CreateFileStabilizer(const Types::String&, int, int, const Stabilization::Object*,
                                         long long) override {
        return new StandIn(jobs_, outcome);
    }
    Outcome outcome{FileStabilizer::Complete, QStringLiteral("/stabilized/A-1.mp4"), 0};

private:
    Jobs& jobs_;
};

struct Heard {
    const Types::String* path;
    int status;
    double progress;
    bool hasOutput;
    QString output;
    int errorCode;
};

class Listener : public PubSub::Subscriber<FileStabilizeNotification> {
public:
    Listener() : PubSub::Agent("Listener") { subscribeAll(typeid(Types::String).name()); }
    void notify(const FileStabilizeNotification& m) override {
        heard.push_back({m.object, m.status, m.progress, m.outputPath != nullptr,
                         m.outputPath ? QString(*m.outputPath) : QString(), m.errorCode});
    }
    std::vector<Heard> ended() const {
        std::vector<Heard> result;
        for (const Heard& h : heard)
            if (h.status != FileStabilizeNotification::Progressing)
                result.push_back(h);
        return result;
    }
    std::vector<Heard> heard;
};

class StabilizationControllerTest : public ::testing::Test {
protected:
    void request(const Types::String& path) {
        PubSub::publish(Stabilization::FileStabilizeRequest(&path, &parameters, 0, -1, 2000));
    }
    bool idle() {
        return pumpUntil([&] { return jobs.alive == 0; });
    }

    SettingsSandbox sandbox;
    Task::Controller tasks;
    Jobs jobs;
    StandInCreator creator{jobs};
    Stabilization::Controller controller{&creator};
    Stabilization::Object parameters;
    Listener listener;
    const Types::String path{QStringLiteral("/videos/shaky.mov")};
};

struct StatusCase {
    const char* name;
    Outcome outcome;
    int status;
};

TEST_F(StabilizationControllerTest, PublishesProgressThenOneCompletionByOutcome) {
    const StatusCase cases[] = {
        {"written", {FileStabilizer::Complete, QStringLiteral("/s/A-1.mp4"), 0}, FileStabilizeNotification::Written},
        {"kept", {FileStabilizer::Kept, QStringLiteral("/s/A-1.mp4"), 0}, FileStabilizeNotification::Existing},
        {"failed", {FileStabilizer::Failed, QString(), 43}, FileStabilizeNotification::Failed},
    };
    jobs.release = true;
    for (const StatusCase& c : cases) {
        listener.heard.clear();
        creator.outcome = c.outcome;
        request(path);
        ASSERT_TRUE(pumpUntil([&] { return !listener.ended().empty(); })) << c.name;
        ASSERT_TRUE(idle()) << c.name << ": the task and its job are removed";
        TestSupport::settle();

        ASSERT_EQ(listener.ended().size(), 1u) << c.name;
        const Heard end = listener.ended().front();
        EXPECT_EQ(end.path, &path) << c.name;
        EXPECT_EQ(end.status, c.status) << c.name;
        EXPECT_EQ(end.progress, 1.0) << c.name;
        EXPECT_TRUE(end.hasOutput) << c.name;
        EXPECT_EQ(end.output, c.outcome.output) << c.name;
        EXPECT_EQ(end.errorCode, c.outcome.errorCode) << c.name;
        for (const Heard& h : listener.heard)
            if (h.status == FileStabilizeNotification::Progressing) {
                EXPECT_EQ(h.progress, 0.25) << c.name;
                EXPECT_FALSE(h.hasOutput) << c.name;
            }
    }
}

TEST_F(StabilizationControllerTest, TwoRequestsOnOnePathRunTwoJobsAndACancelStopsOne) {
    request(path);
    request(path);
    ASSERT_TRUE(pumpUntil([&] { return jobs.ran == 2; })) << "a second request starts a second job";
    PubSub::publish(Stabilization::FileStabilizeCancelRequest(&path));
    ASSERT_TRUE(pumpUntil([&] { return !listener.ended().empty(); }));
    jobs.release = true;
    ASSERT_TRUE(idle());
    TestSupport::settle();

    const auto ended = listener.ended();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].status, FileStabilizeNotification::Cancelled);
    EXPECT_FALSE(ended[0].hasOutput);
    EXPECT_EQ(ended[1].status, FileStabilizeNotification::Written);
}

TEST_F(StabilizationControllerTest, CancelsForPathsWithoutAJobChangeNothing) {
    const Types::String other(QStringLiteral("/videos/other.mov"));
    jobs.release = true;
    request(path);
    ASSERT_TRUE(pumpUntil([&] { return !listener.ended().empty(); }));
    ASSERT_TRUE(idle());
    TestSupport::settle();
    const std::size_t before = listener.heard.size();

    PubSub::publish(Stabilization::FileStabilizeCancelRequest(&path));
    PubSub::publish(Stabilization::FileStabilizeCancelRequest(&other));
    PubSub::publish(Stabilization::FileStabilizeRequest(nullptr, &parameters, 0, -1, 2000));
    TestSupport::settle();
    EXPECT_EQ(listener.heard.size(), before);
    EXPECT_EQ(jobs.ran, 1);
}

// A requester may let its path go while the job runs; the job ends unheard.
TEST_F(StabilizationControllerTest, APathGoneBeforeItsJobEndsHearsNothingMore) {
    for (const bool cancelled : {false, true}) {
        listener.heard.clear();
        jobs.release = false;
        auto gone = std::make_unique<Types::String>(QStringLiteral("/videos/gone.mov"));
        request(*gone);
        ASSERT_TRUE(pumpUntil([&] { return !listener.heard.empty(); })) << "the job runs";
        if (cancelled)
            PubSub::publish(Stabilization::FileStabilizeCancelRequest(gone.get()));
        const std::size_t heard = listener.heard.size();
        gone.reset();
        jobs.release = true;
        ASSERT_TRUE(idle());
        TestSupport::settle();
        EXPECT_EQ(listener.heard.size(), heard) << (cancelled ? "cancelled" : "running");
    }
}

// A new path at the address of one that is gone is another path: it hears
// nothing of the old job and its cancel does not reach it.
TEST_F(StabilizationControllerTest, APathAtTheAddressOfAGoneOneIsNotItsJobs) {
    alignas(Types::String) unsigned char storage[sizeof(Types::String)];
    auto* gone = new (storage) Types::String(QStringLiteral("/videos/gone.mov"));
    request(*gone);
    ASSERT_TRUE(pumpUntil([&] { return jobs.ran == 1; }));
    gone->~String();
    auto* successor = new (storage) Types::String(QStringLiteral("/videos/next.mov"));
    ASSERT_EQ(static_cast<void*>(successor), static_cast<void*>(gone));
    listener.heard.clear();

    PubSub::publish(Stabilization::FileStabilizeCancelRequest(successor));
    jobs.release = true;
    ASSERT_TRUE(idle());
    TestSupport::settle();
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(jobs.completed, 1) << "the old job was not cancelled";
    successor->~String();
}

// Only what the stabilizer recorded goes; other programs' files, "*.temp"
// ones included, stay.
TEST(StabilizationStartUp, DeletesOnlyTheFilesTheStabilizerLeft) {
    SettingsSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("Stabilized"));
    Settings::setStabilizedFilePath(folder);
    const QString ours[] = {folder + QStringLiteral("/ABC-1.mp4.temp"), folder + QStringLiteral("/ABC-1.txt"),
                            sandbox.makeFolder(QStringLiteral("Earlier")) + QStringLiteral("/DEF-2.mp4.temp")};
    const QString theirs[] = {folder + QStringLiteral("/render.temp"), folder + QStringLiteral("/ABC-0.mp4"),
                              folder + QStringLiteral("/notes.txt"), folder + QStringLiteral("/ABC-2.mp4.temp")};
    for (const QString& file : ours) {
        QFile(file).open(QIODevice::WriteOnly);
        Stabilization::Leftovers::record(file);
    }
    for (const QString& file : theirs)
        QFile(file).open(QIODevice::WriteOnly);
    Stabilization::Leftovers::record(folder + QStringLiteral("/gone-1.txt"));
    // The encoder's part of a killed job, beside the recorded files.
    const QString part = folder + QStringLiteral("/ABC-1.mp4.temp.reelmont-x1Y2z3.part");
    QFile(part).open(QIODevice::WriteOnly);

    Task::Controller tasks;
    Jobs jobs;
    StandInCreator creator(jobs);
    Stabilization::Controller controller(&creator);

    for (const QString& file : ours)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_FALSE(QFile::exists(part));
    for (const QString& file : theirs)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(Settings::stabilizerLeftovers().isEmpty());
}

}  // namespace
