#include "Waiting.h"

#include <playbackcore/CJobExecutor.h>
#include <playbackcore/CJobPriorityExecutor.h>
#include <playbackcore/ThreadJobBase.h>

#include <basekit/Exception.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using Korvel::Player::CJobExecutor;
using Korvel::Player::CJobPriorityExecutor;
using Korvel::Player::IThreadJob;
using PlayerTest::Gate;
using PlayerTest::Watched;

// What the jobs of one test did, in order: "run:<name>" and "released:<name>".
using Log = Watched<std::vector<std::string>>;

// A job of kind `kind` that notes its run and release, and can wait at a
// gate, throw, or refuse to be replaced.
class NoteJob final : public Korvel::Player::ThreadJobBase {
public:
    NoteJob(Log& log, std::string name, std::string kind = "kind", bool replaceable = true)
        : ThreadJobBase(std::move(kind)), log_(log), name_(std::move(name)), replaceable_(replaceable) {}

    void DoJob() override {
        log_.change([&](std::vector<std::string>& log) { log.push_back("run:" + name_); });
        if (gate)
            gate->passWhenOpen();
        log_.change([&](std::vector<std::string>& log) { log.push_back("done:" + name_); });
        if (throws)
            KORVEL_THROW(Korvel::Exception(), "job failed");
    }
    bool CanBeReplaced(IThreadJob*) override { return replaceable_; }

    const Gate* gate = nullptr;
    bool throws = false;

private:
    ~NoteJob() override {
        log_.change([&](std::vector<std::string>& log) { log.push_back("released:" + name_); });
    }

    Log& log_;
    const std::string name_;
    const bool replaceable_;
};

std::vector<std::string> runs(const Log& log) {
    std::vector<std::string> names;
    for (const std::string& entry : log.get())
        if (entry.rfind("run:", 0) == 0)
            names.push_back(entry.substr(4));
    return names;
}

bool contains(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// An executor whose worker is held in a first job until the test opens the
// gate, so that the jobs queued meanwhile wait together.
class HeldExecutor : public ::testing::Test {
protected:
    HeldExecutor() {
        executor.Start(0);
        auto* blocker = new NoteJob(log, "blocker", "blocker");
        blocker->gate = &gate;
        executor.SetJob(blocker, false, false);
        log.waitUntil([](const std::vector<std::string>& entries) { return contains(entries, "run:blocker"); });
    }
    ~HeldExecutor() override { gate.open(); }

    void runAll() {
        gate.open();
        executor.WaitForQueueTermination();
    }

    Log log;
    Gate gate;
    CJobExecutor executor;
};

TEST_F(HeldExecutor, RunsJobsInQueueOrderWithFrontJobsFirst) {
    executor.SetJob(new NoteJob(log, "a", "a"), false, false);
    executor.SetJob(new NoteJob(log, "b", "b"), false, false);
    executor.SetJob(new NoteJob(log, "first", "c"), true, false);
    EXPECT_EQ(executor.GetJobCount(), 3u) << "the running job is not counted";
    runAll();
    EXPECT_EQ(runs(log), (std::vector<std::string>{"blocker", "first", "a", "b"}));
    EXPECT_EQ(executor.GetJobCount(), 0u);
}

struct ReplaceCase {
    const char* name;
    bool replace;
    const char* secondKind;
    bool firstReplaceable;
    std::vector<std::string> expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

class ReplacingJobs : public HeldExecutor, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplacingJobs, ReplaceOnlyQueuedJobsOfTheSameKindThatAccept) {
    const ReplaceCase& c = GetParam();
    executor.SetJob(new NoteJob(log, "first", "kind", c.firstReplaceable), false, false);
    executor.SetJob(new NoteJob(log, "second", c.secondKind), false, c.replace);
    runAll();
    EXPECT_EQ(runs(log), c.expected);
    const std::vector<std::string> entries = log.get();
    EXPECT_TRUE(contains(entries, "released:first")) << "a replaced job is released too";
}

INSTANTIATE_TEST_SUITE_P(
    Executor, ReplacingJobs,
    ::testing::Values(ReplaceCase{"SameKindReplaced", true, "kind", true, {"blocker", "second"}},
                      ReplaceCase{"WithoutReplaceBothRun", false, "kind", true, {"blocker", "first", "second"}},
                      ReplaceCase{"OtherKindStays", true, "other", true, {"blocker", "first", "second"}},
                      ReplaceCase{"RefusingJobStays", true, "kind", false, {"blocker", "first", "second"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeldExecutor, NeverReplacesTheRunningJob) {
    executor.SetJob(new NoteJob(log, "blocker again", "blocker"), false, true);
    runAll();
    EXPECT_EQ(runs(log), (std::vector<std::string>{"blocker", "blocker again"}));
}

TEST_F(HeldExecutor, CancelsQueuedJobsButNotTheRunningOne) {
    auto* queued = new NoteJob(log, "queued");
    executor.SetJob(queued, false, false);
    const unsigned long queuedId = queued->GetJobInstanceId();
    EXPECT_EQ(queuedId, 2u) << "identifiers count from 1 in queuing order";
    EXPECT_FALSE(executor.CancelJob(1)) << "the blocker runs";
    EXPECT_TRUE(executor.CancelJob(queuedId));
    EXPECT_TRUE(contains(log.get(), "released:queued"));
    EXPECT_FALSE(executor.CancelJob(queuedId));
    runAll();
    EXPECT_EQ(runs(log), std::vector<std::string>{"blocker"});
}

TEST_F(HeldExecutor, MovesAQueuedJobToTheFront) {
    executor.SetJob(new NoteJob(log, "a", "a"), false, false);
    auto* last = new NoteJob(log, "b", "b");
    executor.SetJob(last, false, false);
    executor.MoveJobToBegin(last->GetJobInstanceId());
    runAll();
    EXPECT_EQ(runs(log), (std::vector<std::string>{"blocker", "b", "a"}));
}

TEST_F(HeldExecutor, StopRunsWhatIsQueuedAndRefusesLaterJobs) {
    executor.SetJob(new NoteJob(log, "queued"), false, false);
    gate.open();
    EXPECT_TRUE(executor.Stop());
    EXPECT_EQ(runs(log), (std::vector<std::string>{"blocker", "queued"}));
    EXPECT_FALSE(executor.SetJob(new NoteJob(log, "late"), false, false));
    EXPECT_TRUE(contains(log.get(), "released:late")) << "a refused job is released";
    EXPECT_EQ(runs(log), (std::vector<std::string>{"blocker", "queued"}));
}

TEST_F(HeldExecutor, WaitForJobTerminationReturnsOnceTheJobHasRun) {
    Watched<bool> started;
    std::thread waiter([&] {
        started.change([](bool& value) { value = true; });
        executor.WaitForJobTermination(1);
        log.change([](std::vector<std::string>& entries) { entries.push_back("waited"); });
    });
    started.waitUntil([](bool value) { return value; });
    executor.WaitForJobTermination(42);  // not running: returns at once
    gate.open();
    waiter.join();
    const std::vector<std::string> entries = log.get();
    const auto done = std::find(entries.begin(), entries.end(), "done:blocker");
    const auto waited = std::find(entries.begin(), entries.end(), "waited");
    ASSERT_NE(waited, entries.end());
    EXPECT_LT(done, waited) << "the wait ends after the job";
}

TEST(JobExecutor, GoesOnAfterAJobThrows) {
    Log log;
    CJobExecutor executor;
    executor.Start(0);
    auto* failing = new NoteJob(log, "failing", "a");
    failing->throws = true;
    executor.SetJob(failing, false, false);
    executor.SetJob(new NoteJob(log, "next", "b"), false, false);
    executor.Stop();
    EXPECT_EQ(runs(log), (std::vector<std::string>{"failing", "next"}));
}

TEST(JobExecutor, RefusesJobsBeforeStartAndStartsOnce) {
    Log log;
    CJobExecutor executor;
    EXPECT_FALSE(executor.SetJob(new NoteJob(log, "early"), false, false));
    EXPECT_FALSE(executor.SetJob(nullptr, false, false));
    EXPECT_TRUE(executor.Start(0));
    EXPECT_FALSE(executor.Start(0));
    EXPECT_TRUE(executor.WaitForQueueTermination()) << "an empty queue";
}

TEST(JobPriorityExecutor, RunsTheSmallestPriorityFirstAndEqualOnesInQueuingOrder) {
    Log log;
    Gate gate;
    CJobPriorityExecutor executor;
    executor.Start(0);
    auto* blocker = new NoteJob(log, "blocker", "blocker");
    blocker->gate = &gate;
    executor.SetJob(0, blocker, false);
    log.waitUntil([](const std::vector<std::string>& entries) { return contains(entries, "run:blocker"); });

    executor.SetJob(5, new NoteJob(log, "five", "a"), false);
    executor.SetJob(1, new NoteJob(log, "one", "b"), false);
    executor.SetJob(5, new NoteJob(log, "five again", "c"), false);
    auto* late = new NoteJob(log, "moved", "d");
    executor.SetJob(9, late, false);
    executor.MoveJobToBegin(late->GetJobInstanceId());
    gate.open();
    executor.Stop();
    EXPECT_EQ(runs(log), (std::vector<std::string>{"blocker", "moved", "one", "five", "five again"}));
}

}  // namespace
