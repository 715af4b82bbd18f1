#include <soundsink/SampleTime.h>
#include <soundsink/SoundBufferSDL20.h>

#include <playbackcore/IAudioRendererObserver.h>

#include <sdlhost/SDLManager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Korvel::Player::SoundBufferSDL20;

TEST(SoundBufferSDL20Test, MapsVolumeToSDLMixingVolume) {
    const struct {
        int volume;
        int mix;
    } cases[] = {{150, 128}, {101, 128}, {100, 128}, {99, 126}, {50, 64}, {1, 1}, {0, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SoundBufferSDL20::MixVolume(c.volume), c.mix) << "volume " << c.volume;
}

TEST(SoundBufferSDL20Test, ConvertsSamplesToTime) {
    EXPECT_EQ(Korvel::Player::SampleToTime(48000, 48000), 1000000);
    EXPECT_EQ(Korvel::Player::SampleToTime(1, 3), 333333) << "truncated";
    EXPECT_DOUBLE_EQ(Korvel::Player::SampleToTimeF(1, 3), 1000000.0 / 3);
    EXPECT_EQ(Korvel::Player::SampleToTime(4294967295u, 48000), 89478485312) << "beyond 32 bits of µs";
}

class CountingObserver final : public Korvel::Player::IAudioRendererObserver {
public:
    void ReadyForUse() override { ++count; }
    std::atomic<int> count{0};
};

bool waitFor(const std::function<bool()>& holds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class SoundBufferSDL20Device : public ::testing::Test {
protected:
    SoundBufferSDL20Device() {
        format.sampleFormat = 1;
        format.channels = 2;
        format.samplesPerSecond = 48000;
        format.bitsPerSample = 16;
        format.blockAlign = 4;
        format.bytesPerSecond = 192000;
        desc.bufferBytes = 192000;
        desc.format = &format;
    }
    void SetUp() override { ASSERT_TRUE(Korvel::Player::SDLManager::Get()->OnAudioDeviceCreate()); }
    void TearDown() override { Korvel::Player::SDLManager::Get()->OnAudioDeviceDestroy(); }

    Korvel::Player::WaveFormat format;
    Korvel::Player::SoundBufferDesc desc;
};

// The device plays only what was filled, from the cursor, and only while
// playing; the observer hears of the first callback after each arming.
TEST_F(SoundBufferSDL20Device, PlaysWhatIsFilledAndReportsTheFirstCallback) {
    CountingObserver observer;
    SoundBufferSDL20 buffer(desc, &observer);
    ASSERT_TRUE(buffer.IsOpen());
    ASSERT_TRUE(waitFor([&] { return observer.count == 1; }));
    EXPECT_FALSE(buffer.IsPlaying());

    void* data = nullptr;
    unsigned int length = 0;
    std::atomic<int>* filled = nullptr;
    EXPECT_NE(buffer.Lock(96001, 96000, &data, &length, &filled), 0) << "beyond the ring";
    ASSERT_EQ(buffer.Lock(0, 96000, &data, &length, &filled), 0);
    EXPECT_EQ(length, 96000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    unsigned int cursor = 1;
    buffer.GetCurrentPosition(&cursor);
    EXPECT_EQ(cursor, 0u) << "a stopped ring stays where it is";

    *filled += 8192;
    ASSERT_EQ(buffer.Play(0), 0);
    EXPECT_TRUE(buffer.IsPlaying());
    ASSERT_TRUE(waitFor([&] { return filled->load() < 4096; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    buffer.GetCurrentPosition(&cursor);
    EXPECT_EQ(cursor % 4096, 0u) << "whole callbacks only";
    EXPECT_LE(cursor, 8192u) << "nothing beyond what was filled is played";
    EXPECT_GE(filled->load(), 0);

    buffer.ReadyForUse();
    ASSERT_TRUE(waitFor([&] { return observer.count == 2; })) << "armed again, the next callback reports";
    buffer.SetCurrentPosition(0);
    EXPECT_EQ(filled->load(), 0) << "moving the cursor drops what was filled";
}

// Each buffer has a device of its own: making a second one leaves the first
// playing (one sound device per output). Drivers with a single device, as
// SDL's dummy driver, refuse the second; the others play both.
TEST_F(SoundBufferSDL20Device, ASecondBufferLeavesTheFirstPlaying) {
    SoundBufferSDL20 first(desc, nullptr);
    ASSERT_TRUE(first.IsOpen());
    void* data = nullptr;
    unsigned int length = 0;
    std::atomic<int>* filledFirst = nullptr;
    ASSERT_EQ(first.Lock(0, 192000, &data, &length, &filledFirst), 0);
    *filledFirst += 192000;
    first.Play(0);
    ASSERT_TRUE(waitFor([&] { return filledFirst->load() < 192000; }));

    SoundBufferSDL20 second(desc, nullptr);
    std::atomic<int>* filledSecond = nullptr;
    if (second.IsOpen()) {
        ASSERT_EQ(second.Lock(0, 192000, &data, &length, &filledSecond), 0);
        *filledSecond += 192000;
        second.Play(0);
    }
    const int firstBefore = filledFirst->load();
    EXPECT_TRUE(waitFor([&] { return filledFirst->load() < firstBefore - 8192; })) << "the first device still plays";
    if (filledSecond) {
        EXPECT_TRUE(waitFor([&] { return filledSecond->load() < 192000 - 8192; })) << "and so does the second";
    }
}

}  // namespace
