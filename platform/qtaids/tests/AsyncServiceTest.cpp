#include <qtaids/AsyncService.h>

#include <EventLoop.h>

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

using Korvel::Util::AsyncService;

// Work runs off the caller's thread one task at a time, in order; each
// completion comes back on the caller's thread after its work, with the
// failure of work that threw.
TEST(AsyncServiceTest, RunsWorkOffThreadAndCompletesOnTheOwnersThread) {
    AsyncService service;
    std::vector<int> order;
    std::atomic<bool> offThread{true};
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    int completions = 0;
    std::exception_ptr failure;
    for (int i = 0; i < 3; ++i) {
        service.post(
            [&, i] {
                if (++running > 1)
                    overlapped = true;
                offThread = offThread && QThread::currentThread() != service.thread();
                QThread::msleep(5);
                --running;
                if (i == 1)
                    throw std::runtime_error("work failed");
            },
            [&, i](std::exception_ptr e) {
                EXPECT_EQ(QThread::currentThread(), service.thread());
                order.push_back(i);
                ++completions;
                if (e)
                    failure = e;
            });
    }
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return completions == 3; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(offThread);
    EXPECT_FALSE(overlapped);
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), std::runtime_error);
}

TEST(AsyncServiceTest, DestroyingWaitsForWorkUnderWayAndDropsItsCompletion) {
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    bool completed = false;
    {
        AsyncService service;
        service.post(
            [&] {
                started = true;
                QThread::msleep(50);
                finished = true;
            },
            [&](std::exception_ptr) { completed = true; });
        while (!started)
            QThread::msleep(1);
    }
    EXPECT_TRUE(finished);
    TestSupport::settle();
    EXPECT_FALSE(completed);
}

}  // namespace
