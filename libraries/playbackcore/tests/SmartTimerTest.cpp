#include "Waiting.h"

#include <playbackcore/PlayerEvent.h>
#include <playbackcore/SmartTimer.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Korvel::Player::PlayerEvent;
using Korvel::Player::SmartTimer;
using PlayerTest::Watched;

struct Ticks {
    Watched<int> count;
    unsigned long timer = 0;
    unsigned int message = 99;
};

void countTick(unsigned long timer, unsigned int message, unsigned int* user, unsigned int* second,
               unsigned int* third) {
    auto& ticks = *reinterpret_cast<Ticks*>(user);
    ticks.timer = timer;
    ticks.message = message;
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third, nullptr);
    ticks.count.change([](int& n) { ++n; });
}

TEST(SmartTimer, CallsItsCallbackWithItsAddressAndUserData) {
    Ticks ticks;
    {
        SmartTimer timer(1, &countTick, reinterpret_cast<unsigned int*>(&ticks), 7);
        ASSERT_TRUE(ticks.count.waitUntil([](int n) { return n >= 3; }));
        EXPECT_EQ(ticks.timer, reinterpret_cast<unsigned long>(&timer));
        EXPECT_EQ(ticks.message, 0u);
    }
    const int afterDestruction = ticks.count.get();
    EXPECT_FALSE(ticks.count.waitUntil([&](int n) { return n > afterDestruction; }, std::chrono::milliseconds(20)))
        << "the destructor ends the ticks";
}

TEST(SmartTimer, SetsItsEventInEventMode) {
    PlayerEvent event(false, false);
    SmartTimer timer(1, &event, nullptr, 9);
    EXPECT_TRUE(event.wait(5000));
    EXPECT_TRUE(event.wait(5000)) << "it goes on ticking";
}

void failingTick(unsigned long, unsigned int, unsigned int* user, unsigned int*, unsigned int*) {
    reinterpret_cast<Watched<int>*>(user)->change([](int& n) { ++n; });
    throw std::runtime_error("tick failed");
}

TEST(SmartTimer, EndsQuietlyWhenItsCallbackThrows) {
    Watched<int> calls;
    SmartTimer timer(1, &failingTick, reinterpret_cast<unsigned int*>(&calls), 2);
    ASSERT_TRUE(calls.waitUntil([](int n) { return n == 1; }));
    EXPECT_FALSE(calls.waitUntil([](int n) { return n > 1; }, std::chrono::milliseconds(20)));
}

}  // namespace
