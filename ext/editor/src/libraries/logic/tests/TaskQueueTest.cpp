#include "TaskTestSupport.h"

#include <logic/Task/Controller.h>

#include <EventLoop.h>

#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Task::Object;
using TaskTests::Board;
using TaskTests::Owner;
using TestSupport::pumpUntil;
using TestSupport::settle;
using Names = std::vector<std::string>;

class TaskQueueTest : public ::testing::Test {
protected:
    void TearDown() override {
        board.open();
        owner.reset();
        controller.reset();
    }

    Board board;
    std::unique_ptr<Task::Controller> controller = std::make_unique<Task::Controller>();
    std::unique_ptr<Owner> owner = std::make_unique<Owner>(board);
};

TEST_F(TaskQueueTest, RunningLimitsHoldUnderLoad) {
    struct Case {
        Object::Type type;
        int limit;
        int tasks;
    };
    const int computing = std::max(2, QThread::idealThreadCount());
    for (const Case& c : {Case{Object::Analyzing, 2, 100}, Case{Object::Blocking, 16, 48},
                          Case{Object::Computing, computing, 4 * computing}}) {
        Board load;
        Owner adder(load);
        for (int i = 0; i < c.tasks; ++i)
            adder.add("job" + std::to_string(i), c.type, 1, TaskTests::gated);
        // Lets one job go each time the queue is full again.
        int released = 0;
        ASSERT_TRUE(pumpUntil([&] {
            const int unreleased = c.tasks - released;
            if (unreleased > 0 && load.unusedPermits() == 0 && load.waiting() == std::min(c.limit, unreleased)) {
                load.release();
                ++released;
            }
            return adder.heard("finished").size() == static_cast<std::size_t>(c.tasks);
        })) << Task::TaskTypeStr(c.type);
        EXPECT_EQ(load.maxRunning(), c.limit) << Task::TaskTypeStr(c.type);
        EXPECT_EQ(load.entered(), c.tasks);
        EXPECT_FALSE(adder.heardOffTheGuiThread);
        for (const std::string& name : adder.heard("finished"))
            EXPECT_TRUE(adder.heard("started", name)) << name;
        adder.removeAll();
        EXPECT_EQ(load.destroyedJobs(), c.tasks);
    }
}

TEST_F(TaskQueueTest, HigherPrioritiesStartFirstAndEqualOnesInTheirOrder) {
    struct Pending {
        std::string name;
        Object::Priority priority;
    };
    struct Case {
        const char* name;
        std::vector<Pending> added;
        Names started;
    };
    const Case cases[] = {
        {"mixed", {{"a", 0}, {"b", 2}, {"c", 1}, {"d", 2}, {"e", 0}}, {"b", "d", "c", "a", "e"}},
        {"equal", {{"a", 1}, {"b", 1}, {"c", 1}}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Board gates;
        Owner adder(gates);
        // Two jobs fill the queue, so the others wait.
        adder.add("first", Object::Analyzing, 5, TaskTests::gated);
        adder.add("second", Object::Analyzing, 5, TaskTests::gated);
        ASSERT_TRUE(pumpUntil([&] { return gates.waiting() == 2; }));
        for (const Pending& p : c.added)
            adder.add(p.name, Object::Analyzing, p.priority, TaskTests::gated);
        settle();
        EXPECT_EQ(adder.heard("started").size(), 2u) << c.name;
        for (std::size_t i = 0; i < c.added.size(); ++i) {
            gates.release();
            ASSERT_TRUE(pumpUntil([&] { return adder.heard("started").size() == 3 + i; })) << c.name;
        }
        Names expected{"first", "second"};
        expected.insert(expected.end(), c.started.begin(), c.started.end());
        EXPECT_EQ(adder.heard("started"), expected) << c.name;
        gates.open();
        ASSERT_TRUE(pumpUntil([&] { return adder.heard("finished").size() == expected.size(); }));
        adder.removeAll();
    }
}

TEST_F(TaskQueueTest, ATaskCancelledWhilePendingNeverStartsAndDoesNotStallItsQueue) {
    owner->add("first", Object::Analyzing, 5, TaskTests::gated);
    owner->add("second", Object::Analyzing, 5, TaskTests::gated);
    ASSERT_TRUE(pumpUntil([&] { return board.waiting() == 2; }));
    Object* ahead = owner->add("ahead", Object::Analyzing, 9, TaskTests::gated);
    owner->add("behind", Object::Analyzing, 1, TaskTests::gated);
    settle();

    owner->cancel(ahead);
    EXPECT_EQ(owner->log.back(), "cancelled ahead") << "heard at once";
    EXPECT_EQ(ahead->state, Object::Cancelled);

    board.release();
    ASSERT_TRUE(pumpUntil([&] { return owner->heard("started", "behind"); }));
    settle();
    EXPECT_FALSE(owner->heard("started", "ahead"));
    EXPECT_TRUE(owner->follows(ahead)) << "it stays queued until it is removed";

    owner->remove(ahead);
    EXPECT_TRUE(owner->heard("removed", "ahead"));
    EXPECT_EQ(board.destroyedJobs(), 1) << "its job body goes with it";
    board.open();
    ASSERT_TRUE(pumpUntil([&] { return owner->heard("finished").size() == 3; }));
    EXPECT_EQ(board.entered(), 3) << "the cancelled job never ran";
}

TEST_F(TaskQueueTest, ACancelledRunningTaskEndsCancelledAndWaitsForItsRemoval) {
    struct Case {
        const char* name;
        TaskTests::Body body;
        bool releaseAfterCancel;
    };
    const Case cases[] = {
        {"a job that reports stops at its next report", TaskTests::spin, false},
        {"a job that never reports ends cancelled when it returns", TaskTests::gated, true},
        {"a job whose last report comes after the cancel",
         [](Task::Object::Reporter* reporter, Board& board) {
             board.waitForPermit();
             reporter->report(0.75);
         },
         true},
    };
    // The queue is done with a job when the controller turns idle.
    int idle = 0;
    QObject::connect(controller.get(), &Task::Controller::isIdle, [&] { ++idle; });
    int jobs = 0;
    for (const Case& c : cases) {
        Object* task = owner->add(c.name, Object::Computing, 1, c.body);
        ++jobs;
        ASSERT_TRUE(pumpUntil([&] { return board.entered() == jobs; })) << c.name;
        ASSERT_TRUE(owner->heard("started", c.name));

        owner->cancel(task);
        EXPECT_EQ(owner->log.back(), std::string("cancelled ") + c.name) << "heard before the job stopped";
        const std::size_t heardBefore = owner->log.size();
        if (c.releaseAfterCancel)
            board.release();
        ASSERT_TRUE(pumpUntil([&] { return idle == jobs; })) << c.name;
        EXPECT_EQ(board.left(), jobs);
        EXPECT_EQ(owner->log.size(), heardBefore) << c.name << ": nothing more is published";
        EXPECT_EQ(task->state, Object::Cancelled) << c.name;
        EXPECT_EQ(board.destroyedJobs(), jobs - 1) << c.name << ": the job body stays until the removal";

        owner->remove(task);
        EXPECT_EQ(board.destroyedJobs(), jobs) << c.name;
    }
}

TEST_F(TaskQueueTest, RemovingARunningTaskAnnouncesItAtOnceAndFreesTheJobWhenItStops) {
    owner->add("kept", Object::Blocking, 1, TaskTests::gated);
    Object* task = owner->add("removed", Object::Blocking, 1, TaskTests::gatedThenReport);
    ASSERT_TRUE(pumpUntil([&] { return board.waiting() == 2; }));

    owner->remove(task);
    EXPECT_EQ(owner->log.back(), "removed removed");
    EXPECT_FALSE(owner->follows(task));
    settle();
    EXPECT_EQ(board.destroyedJobs(), 0) << "the job still runs";

    board.release(2);
    ASSERT_TRUE(pumpUntil([&] { return board.destroyedJobs() == 1 && owner->heard("finished", "kept"); }));
    settle();
    EXPECT_FALSE(owner->heard("finished", "removed"));
}

TEST_F(TaskQueueTest, ReceiversMayRemoveATaskWhenTheyHearItHasEnded) {
    owner->onFinished = [this](const Object* task) { owner->remove(task); };
    owner->add("job", Object::Computing, 1, [](Task::Object::Reporter* reporter, Board&) { reporter->report(1); });
    ASSERT_TRUE(pumpUntil([&] { return owner->heard("removed", "job"); }));
    EXPECT_EQ(board.destroyedJobs(), 1);
}

TEST_F(TaskQueueTest, ProgressArrivesOnTheGuiThreadInOrder) {
    owner->add("job", Object::Analyzing, 1, [](Task::Object::Reporter* reporter, Board& board) {
        reporter->report(0.25);
        board.waitUntilSeen(0.25);
        reporter->report(0.5);
        reporter->report(0.5);
        reporter->report(-1);
        reporter->report(1.5);
        board.waitUntilSeen(0.5);
        reporter->report(0.75);
        board.waitUntilSeen(0.75);
        reporter->report(1);
        board.waitUntilSeen(1);
    });
    ASSERT_TRUE(pumpUntil([&] { return owner->heard("finished", "job"); }));
    EXPECT_EQ(owner->heard("progress"), (Names{"job 0.25", "job 0.5", "job 0.75", "job 1"}));
    EXPECT_EQ(owner->log.back(), "finished job");
    EXPECT_FALSE(owner->heardOffTheGuiThread);
}

TEST_F(TaskQueueTest, TheControllerTellsWhenItIsBusyAndWhenIdle) {
    Names emitted;
    QObject::connect(controller.get(), &Task::Controller::isBusy, [&] { emitted.push_back("busy"); });
    QObject::connect(controller.get(), &Task::Controller::isIdle, [&] { emitted.push_back("idle"); });

    Object* finished = owner->add("finished", Object::Blocking, 1, TaskTests::gated);
    ASSERT_TRUE(pumpUntil([&] { return board.waiting() == 1; }));
    EXPECT_EQ(emitted, Names{"busy"});
    board.release();
    ASSERT_TRUE(pumpUntil([&] { return owner->heard("finished", "finished"); }));
    EXPECT_EQ(emitted, (Names{"busy", "idle"}));
    owner->remove(finished);

    // The last running task removed: idle at once, while its job winds down.
    Object* removed = owner->add("removed", Object::Blocking, 1, TaskTests::gated);
    ASSERT_TRUE(pumpUntil([&] { return board.waiting() == 1; }));
    owner->remove(removed);
    EXPECT_EQ(emitted, (Names{"busy", "idle", "busy", "idle"}));
    board.release();
    ASSERT_TRUE(pumpUntil([&] { return board.destroyedJobs() == 2; }));
    settle();
    EXPECT_EQ(emitted.size(), 4u);
}

TEST_F(TaskQueueTest, WorkerThreadsAreNamedPrioritizedAndPooledByType) {
    struct Case {
        Object::Type type;
        const char* threadName;
        QThread::Priority priority;
        bool keptIdle;
    };
    const Case cases[] = {
        {Object::Computing, "Task::Controller: Computing", QThread::LowPriority, true},
        {Object::Blocking, "Task::Controller: Blocking", QThread::LowestPriority, false},
        {Object::Analyzing, "Task::Controller: Analyzing", QThread::LowPriority, true},
    };
    for (const Case& c : cases) {
        const std::string type = Task::TaskTypeStr(c.type);
        const int job = board.entered();
        owner->add(type + " 1", c.type, 1, TaskTests::gated);
        ASSERT_TRUE(pumpUntil([&] { return board.waiting() == 1; })) << type;
        EXPECT_EQ(board.threadName(job), c.threadName);
        EXPECT_EQ(board.priority(job), c.priority) << type;
        QPointer<QThread> first = board.thread(job);
        bool endedWhenHeard = false;
        owner->onFinished = [&](const Object*) { endedWhenHeard = first && first->isFinished(); };
        board.release();
        ASSERT_TRUE(pumpUntil([&] { return owner->heard("finished", type + " 1"); })) << type;
        EXPECT_EQ(endedWhenHeard, !c.keptIdle) << type << ": a thread not kept is joined before the end is told";
        owner->onFinished = nullptr;
        if (!c.keptIdle)
            continue;
        owner->add(type + " 2", c.type, 1, TaskTests::gated);
        ASSERT_TRUE(pumpUntil([&] { return board.waiting() == 1; })) << type;
        EXPECT_EQ(board.thread(job + 1), first.data()) << type << ": the idle thread serves the next job";
        board.release();
        ASSERT_TRUE(pumpUntil([&] { return owner->heard("finished", type + " 2"); })) << type;
    }
}

TEST_F(TaskQueueTest, ATaskOfNoQueuesTypeIsTakenByNobody) {
    Object* task = owner->add("invalid", Object::Invalid, 1, TaskTests::gated);
    settle();
    EXPECT_TRUE(owner->log.empty());
    EXPECT_FALSE(owner->follows(task));
    EXPECT_EQ(task->state, Object::Pending);
    EXPECT_EQ(board.entered(), 0);
    // Still the requester's.
    delete task->executor;
    delete task;
}

TEST_F(TaskQueueTest, DestroyingTheControllerStopsEveryJobAndLeavesNothingBehind) {
    for (const char* name : {"computing 1", "computing 2"})
        owner->add(name, Object::Computing, 1, TaskTests::spin);
    for (const char* name : {"analyzing 1", "analyzing 2", "analyzing pending"})
        owner->add(name, Object::Analyzing, 1, TaskTests::spin);
    owner->add("analyzing never run", Object::Analyzing, 0, TaskTests::gated);
    owner->add("blocking", Object::Blocking, 1, TaskTests::spin);
    owner->add("just ended", Object::Blocking, 1, TaskTests::gated);
    ASSERT_TRUE(pumpUntil([&] { return board.entered() == 6 && board.waiting() == 1; }));
    std::vector<QPointer<QThread>> threads;
    for (int job = 0; job < board.entered(); ++job)
        threads.emplace_back(board.thread(job));

    // One job ends for good, and its end is still on the way to the GUI
    // thread when the controller goes.
    board.release();
    board.waitUntilLeft(1);
    owner->log.clear();
    controller.reset();

    EXPECT_EQ(board.running(), 0);
    EXPECT_EQ(board.destroyedJobs(), board.createdJobs());
    for (const QPointer<QThread>& thread : threads)
        EXPECT_TRUE(thread.isNull()) << "every worker thread has ended and gone";
    Names removed = owner->heard("removed");
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (Names{"analyzing 1", "analyzing 2", "analyzing never run", "analyzing pending", "blocking",
                              "computing 1", "computing 2", "just ended"}))
        << "followers hear of every task that goes";
    settle();
    for (const char* event : {"started", "finished", "cancelled"})
        EXPECT_TRUE(owner->heard(event).empty()) << event << " afterwards";
    // A removal reports the last values first: a progress entry may only
    // come right before its task's removal.
    const Names& log = owner->log;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind("progress ", 0) != 0)
            continue;
        const std::string task = log[i].substr(9, log[i].rfind(' ') - 9);
        EXPECT_TRUE(i + 1 < log.size() && log[i + 1] == "removed " + task) << log[i];
    }
}

}  // namespace
