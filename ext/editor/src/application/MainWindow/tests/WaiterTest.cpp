#include <MainWindow/Waiter.h>

#include <gtest/gtest.h>

#include <QtCore/QPointer>

#include <string>

namespace {

TEST(WaiterTest, DeferredCallsRunInOrderWhenTheStepEnds) {
    std::string calls;
    int cancellations = 0;
    {
        Waiter waiter;
        QObject::connect(&waiter, &Waiter::cancelled, [&] { ++cancellations; });
        EXPECT_TRUE(waiter.isDeferring());
        EXPECT_FALSE(waiter.isCancelled());
        waiter.defer([&] {
            calls += "a";
            EXPECT_FALSE(waiter.isDeferring()) << "a deferred load is not deferred again";
        });
        waiter.defer([&] { calls += "b"; });
        EXPECT_TRUE(waiter.isCancelled());
        EXPECT_EQ(calls, "");
    }
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(cancellations, 2);
}

TEST(WaiterTest, AGuardedPointerStaysSetWhileTheDeferredCallsRun) {
    QPointer<Waiter> current;
    bool currentDuringCalls = false;
    {
        Waiter waiter;
        current = &waiter;
        waiter.defer([&] { currentDuringCalls = current != nullptr; });
    }
    EXPECT_TRUE(currentDuringCalls);
    EXPECT_EQ(current, nullptr);
}

}  // namespace
