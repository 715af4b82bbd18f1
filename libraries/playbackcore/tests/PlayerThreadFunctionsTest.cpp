#include "Waiting.h"

#include <playbackcore/PlayerEvent.h>
#include <playbackcore/PlayerThreadFunctions.h>

#include <engine/core/WaitedOnThread.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace Korvel::Player;
using PlayerTest::Watched;

TEST(PlayerEvent, AutomaticResetWakesOneWaitPerSignal) {
    PlayerEvent* event = PlayerCreateEvent(false, false);
    PlayerSetEvent(event);
    PlayerSetEvent(event);
    EXPECT_EQ(PlayerWaitForSingleObject(event, 1), 1);
    EXPECT_EQ(PlayerWaitForSingleObject(event, 1), 2) << "two sets before a wait wake one wait";
    PlayerCloseHandle(event);
}

TEST(PlayerEvent, ManualResetStaysSetUntilReset) {
    PlayerEvent* event = PlayerCreateEvent(true, true);
    EXPECT_EQ(PlayerWaitForSingleObject(event, 1), 1);
    EXPECT_EQ(PlayerWaitForSingleObject(event, 1), 1);
    PlayerResetEvent(event);
    EXPECT_EQ(PlayerWaitForSingleObject(event, 1), 2);
    PlayerCloseHandle(event);
}

TEST(PlayerEvent, NullEventsAreIgnored) {
    EXPECT_EQ(PlayerSetEvent(nullptr), 0);
    EXPECT_EQ(PlayerWaitForSingleObject(static_cast<PlayerEvent*>(nullptr), 1), 0);
    PlayerResetEvent(nullptr);
    PlayerCloseHandle(static_cast<PlayerEvent*>(nullptr));
}

TEST(PlayerEvent, WaitsOfSevenAndNineTimeOutAndEightWaitsForTheSignal) {
    PlayerEvent event(false, false);
    EXPECT_FALSE(event.wait(7));
    EXPECT_FALSE(event.wait(9));

    // The event is set well after 8 ms; the wait still ends with the signal.
    const auto start = std::chrono::steady_clock::now();
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        event.setEvent();
    });
    EXPECT_TRUE(event.wait(PLAYER_WAIT_FOREVER));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    setter.join();
}

// A wait in microseconds times out after that long, and a set event ends
// it at once, consumed as by any wait.
TEST(PlayerEvent, WaitsInMicroseconds) {
    PlayerEvent event(false, false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.waitMicroseconds(1500));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(1500));
    event.setEvent();
    EXPECT_TRUE(event.waitMicroseconds(1000000));
    EXPECT_FALSE(event.waitMicroseconds(0)) << "the wait took the signal";
}

// Notes its steps and stops at each pause check.
unsigned int pausingThread(PlayerThread* thread) {
    auto& steps = *static_cast<Watched<int>*>(thread->data());
    steps.change([](int& n) { ++n; });
    thread->block_while_paused();
    steps.change([](int& n) { ++n; });
    return 0;
}

TEST(PlayerThread, ACreatedSuspendedThreadWaitsAtItsCheckUntilResumed) {
    Watched<int> steps;
    boost::thread::id id;
    PlayerThreadHandle thread = PlayerCreateThread(0, &pausingThread, &steps, 1, &id);
    EXPECT_EQ(id, thread->get_id());
    EXPECT_NE(id, PlayerGetCurrentThreadId());
    ASSERT_TRUE(steps.waitUntil([](int n) { return n == 1; }));
    EXPECT_TRUE(thread->is_paused());
    EXPECT_EQ(PlayerResumeThread(thread), 1);
    EXPECT_EQ(PlayerWaitForSingleObject(thread, 0), 0);
    EXPECT_EQ(steps.get(), 2);
    PlayerCloseHandle(thread);
    EXPECT_FALSE(thread);
}

TEST(PlayerThread, SuspendAndResumeNeedAThread) {
    PlayerThreadHandle none;
    EXPECT_EQ(PlayerSuspendThread(none), -1);
    EXPECT_EQ(PlayerResumeThread(none), -1);
    EXPECT_EQ(PlayerWaitForSingleObject(none, 0), 0);
    auto unstarted = std::make_shared<PlayerThread>(nullptr, false);
    EXPECT_EQ(PlayerSuspendThread(unstarted), -1);
}

TEST(PlayerThread, DroppingAPausedThreadReleasesIt) {
    Watched<int> steps;
    PlayerThreadHandle thread = PlayerCreateThread(0, &pausingThread, &steps, 1, nullptr);
    ASSERT_TRUE(steps.waitUntil([](int n) { return n == 1; }));
    PlayerCloseHandle(thread);
    EXPECT_TRUE(steps.waitUntil([](int n) { return n == 2; }));
}

// The player's frames are waited on: what its threads decode uses every core.
TEST(PlayerThread, APlayerThreadIsOneAUserWaitsOn) {
    bool waitedOn = false;
    const auto function = [](PlayerThread* thread) -> unsigned int {
        *static_cast<bool*>(thread->data()) = Korvel::WaitedOnThread::IsCurrent();
        return 0;
    };
    PlayerThreadHandle thread = PlayerCreateThread(0, function, &waitedOn, 0, nullptr);
    EXPECT_EQ(PlayerWaitForSingleObject(thread, 0), 0);
    EXPECT_TRUE(waitedOn);
    EXPECT_FALSE(Korvel::WaitedOnThread::IsCurrent());
    PlayerCloseHandle(thread);
}

}  // namespace
