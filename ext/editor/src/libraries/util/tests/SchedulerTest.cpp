#include <util/Scheduler.h>

#include <EventLoop.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Korvel::Util::Scheduler;

using TestSupport::pumpUntil;
using TestSupport::settle;

// An owner with two deferred members that counts its calls.
class Owner {
public:
    void first() {
        ++firstCalls;
        callerThread = QThread::currentThread();
        if (firstCalls <= rescheduleFromCall)
            firstScheduler.schedule();
        if (onFirst)
            onFirst();
    }
    void second() { ++secondCalls; }

    std::atomic<int> firstCalls{0};
    int secondCalls = 0;
    int rescheduleFromCall = 0;
    QThread* callerThread = nullptr;
    std::function<void()> onFirst;

    Scheduler<Owner> firstScheduler{this, &Owner::first, 0};
    Scheduler<Owner> secondScheduler{this, &Owner::second, 0};
};

// Counts the request events that reach a scheduler.
class RequestCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::User)
            ++requests;
        return false;
    }
    int requests = 0;
};

TEST(SchedulerTest, ABurstOfRequestsGivesOneCallAndPostsOneEvent) {
    Owner owner;
    RequestCounter counter;
    owner.firstScheduler.installEventFilter(&counter);
    for (int i = 0; i < 1000; ++i)
        owner.firstScheduler.schedule();
    ASSERT_TRUE(pumpUntil([&] { return owner.firstCalls == 1; }));
    settle();
    EXPECT_EQ(owner.firstCalls, 1);
    EXPECT_EQ(counter.requests, 1);

    // Once the request has arrived, a new one is posted again.
    owner.firstScheduler.schedule();
    ASSERT_TRUE(pumpUntil([&] { return owner.firstCalls == 2; }));
    EXPECT_EQ(counter.requests, 2);
}

TEST(SchedulerTest, AnEventPostedDirectlyCountsAsARequest) {
    Owner owner;
    QCoreApplication::postEvent(&owner.firstScheduler, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&owner.firstScheduler, new QEvent(QEvent::Type(QEvent::User + 7)));
    owner.firstScheduler.schedule();
    ASSERT_TRUE(pumpUntil([&] { return owner.firstCalls == 1; }));
    settle();
    EXPECT_EQ(owner.firstCalls, 1);
}

TEST(SchedulerTest, RequestsAfterACallStartANewOne) {
    struct Case {
        const char* name;
        int rescheduleFromCall;  // how many calls schedule again from inside the member
        int expectedCalls;
    };
    for (const Case& c : {Case{"no request inside", 0, 1}, Case{"one request inside", 1, 2},
                          Case{"requests inside twice", 2, 3}}) {
        Owner owner;
        owner.rescheduleFromCall = c.rescheduleFromCall;
        owner.firstScheduler.schedule();
        ASSERT_TRUE(pumpUntil([&] { return owner.firstCalls == c.expectedCalls; })) << c.name;
        settle();
        EXPECT_EQ(owner.firstCalls, c.expectedCalls) << c.name;
    }
}

TEST(SchedulerTest, ARequestFromAWorkerThreadRunsTheMemberOnTheSchedulersThread) {
    Owner owner;
    std::thread worker([&] { owner.firstScheduler.schedule(); });
    worker.join();
    ASSERT_TRUE(pumpUntil([&] { return owner.firstCalls == 1; }));
    EXPECT_EQ(owner.callerThread, QCoreApplication::instance()->thread());
}

TEST(SchedulerTest, RequestsFromManyWorkersBeforeTheLoopRunsGiveOneCall) {
    Owner owner;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                owner.firstScheduler.schedule();
        });
    for (std::thread& worker : workers)
        worker.join();
    ASSERT_TRUE(pumpUntil([&] { return owner.firstCalls >= 1; }));
    settle();
    // All 400 requests were posted before the loop ran, so one timer covers them.
    EXPECT_EQ(owner.firstCalls, 1);
}

TEST(SchedulerTest, DestroyingTheOwnerDropsAPendingRequest) {
    struct Case {
        const char* name;
        bool deliverRequestFirst;  // the timer is running, not just the event posted
    };
    for (const Case& c : {Case{"request posted", false}, Case{"timer running", true}}) {
        int calls = 0;
        struct Counting {
            explicit Counting(int* calls) : calls(calls) {}
            void call() { ++*calls; }
            int* calls;
            Scheduler<Counting> scheduler{this, &Counting::call, 0};
        };
        auto owner = std::make_unique<Counting>(&calls);
        owner->scheduler.schedule();
        if (c.deliverRequestFirst)
            QCoreApplication::sendPostedEvents(&owner->scheduler, QEvent::User);
        owner.reset();
        settle();
        EXPECT_EQ(calls, 0) << c.name;
    }
}

TEST(SchedulerTest, TheMemberMayDestroyItsOwner) {
    bool destroyed = false;
    struct SelfDeleting {
        explicit SelfDeleting(bool* flag) : flag(flag) {}
        ~SelfDeleting() { *flag = true; }
        void call() { delete this; }
        bool* flag;
        Scheduler<SelfDeleting> scheduler{this, &SelfDeleting::call, 0};
    };
    auto* owner = new SelfDeleting(&destroyed);
    owner->scheduler.schedule();
    owner->scheduler.schedule();
    ASSERT_TRUE(pumpUntil([&] { return destroyed; }));
    settle();
}

TEST(SchedulerTest, SchedulersOfOneOwnerAreIndependent) {
    Owner owner;
    owner.secondScheduler.schedule();
    ASSERT_TRUE(pumpUntil([&] { return owner.secondCalls == 1; }));
    settle();
    EXPECT_EQ(owner.firstCalls, 0);

    owner.firstScheduler.schedule();
    owner.secondScheduler.schedule();
    owner.firstScheduler.schedule();
    ASSERT_TRUE(pumpUntil([&] { return owner.firstCalls == 1 && owner.secondCalls == 2; }));
    settle();
    EXPECT_EQ(owner.firstCalls, 1);
    EXPECT_EQ(owner.secondCalls, 2);
}

}  // namespace
