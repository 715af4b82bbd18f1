#include <basekit/EventHandlerList.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class Observer {
public:
    virtual ~Observer() = default;
    virtual void handle(int value) = 0;
};

using List = Korvel::Core::EventHandlerList<Observer>;

// Notes every call in a shared journal, and may act from inside it.
class Noting final : public Observer {
public:
    Noting(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void handle(int value) override {
        journal_.push_back(name_ + std::to_string(value));
        if (action)
            action();
    }
    std::function<void()> action;

private:
    std::vector<std::string>& journal_;
    const std::string name_;
};

void notify(List& list, int value) {
    list.PerformForEachEventHandler([value](Observer* observer) { observer->handle(value); });
}

TEST(EventHandlerList, CallsEachObserverOnceInRegistrationOrder) {
    std::vector<std::string> journal;
    Noting a(journal, "a"), b(journal, "b");
    List list;
    list.RegisterEventHandler(&b);
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);
    list.RegisterEventHandler(nullptr);
    notify(list, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b1", "a1"}));
}

TEST(EventHandlerList, IgnoresUnknownAndNullObserversWhenUnregistering) {
    std::vector<std::string> journal;
    Noting a(journal, "a"), stranger(journal, "s");
    List list;
    list.RegisterEventHandler(&a);
    list.UnregisterEventHandler(&stranger);
    list.UnregisterEventHandler(nullptr);
    notify(list, 1);
    list.UnregisterEventHandler(&a);
    notify(list, 2);
    EXPECT_EQ(journal, std::vector<std::string>{"a1"});
}

TEST(EventHandlerList, ChangesFromInsideANotificationApplyToLaterOnes) {
    std::vector<std::string> journal;
    Noting a(journal, "a"), b(journal, "b"), late(journal, "late");
    List list;
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);
    bool acted = false;
    a.action = [&] {
        if (acted)
            return;
        acted = true;
        list.UnregisterEventHandler(&b);
        list.RegisterEventHandler(&late);
    };
    notify(list, 1);
    notify(list, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a2", "late2"}))
        << "an observer unregistered is not called any more, one registered joins the next notification";
}

TEST(EventHandlerList, AnObserverExceptionEndsTheNotification) {
    std::vector<std::string> journal;
    Noting a(journal, "a"), b(journal, "b");
    a.action = [] { throw std::runtime_error("observer failed"); };
    List list;
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);
    EXPECT_THROW(notify(list, 1), std::runtime_error);
    EXPECT_EQ(journal, std::vector<std::string>{"a1"});
}

// Two observers; the first holds the notification until released. Another
// thread unregisters both meanwhile: its call returns only when the first
// has finished, and the second is not called after it returned.
TEST(EventHandlerList, UnregisteringWaitsForANotificationUnderWay) {
    std::mutex mutex;
    std::condition_variable changed;
    bool inNotification = false, released = false, holderFinished = false, unregistered = false;
    bool holderFinishedAtUnregistering = false, secondCalledAfterUnregistering = false;

    struct Holder final : Observer {
        std::function<void()> run;
        void handle(int) override { run(); }
    } holder, second;
    holder.run = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        inNotification = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        holderFinished = true;
    };
    second.run = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        secondCalledAfterUnregistering = unregistered;
    };
    List list;
    list.RegisterEventHandler(&holder);
    list.RegisterEventHandler(&second);

    std::thread notifier([&] { notify(list, 1); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return inNotification; });
    }
    std::thread unregistering([&] {
        list.UnregisterEventHandler(&holder);
        list.UnregisterEventHandler(&second);
        std::lock_guard<std::mutex> lock(mutex);
        unregistered = true;
        holderFinishedAtUnregistering = holderFinished;
        changed.notify_all();
    });
    {
        // A list that did not wait would let the unregistering return here.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return unregistered; });
        released = true;
        changed.notify_all();
    }
    notifier.join();
    unregistering.join();
    EXPECT_TRUE(holderFinishedAtUnregistering) << "the unregistering returned while its observer still ran";
    EXPECT_FALSE(secondCalledAfterUnregistering);
}

}  // namespace
