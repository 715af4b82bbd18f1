#include <soundsink/AudioRendererSDL.h>
#include <soundsink/IAudioOutputDevice.h>

#include <playbackcore/IAudioDataProvider.h>

#include <NumberedAudio.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <thread>

namespace {

using Korvel::Player::AudioRendererSDL;
using PlayerTest::NumberedAudio;
using Clock = std::chrono::steady_clock;

// Hands the renderer the blocks of a stream and counts what it pulled.
class StreamProvider final : public Korvel::Player::IAudioDataProvider {
public:
    explicit StreamProvider(boost::intrusive_ptr<Korvel::Proc::IStreamAudio> stream) : stream_(std::move(stream)) {}
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> GetAudioData() override {
        boost::intrusive_ptr<Korvel::Proc::IDataAudio> block = stream_->Read();
        if (block)
            pulled += block->GetDuration();
        return block;
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> GetFormatCodec() const override {
        return stream_->GetFormatCodec();
    }
    std::atomic<long long> pulled{0};

private:
    const boost::intrusive_ptr<Korvel::Proc::IStreamAudio> stream_;
};

class CountingObserver final : public Korvel::Player::IAudioRendererObserver {
public:
    void ReadyForUse() override { ++count; }
    std::atomic<int> count{0};
};

bool waitFor(const std::function<bool()>& holds, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    const auto giveUp = Clock::now() + bound;
    while (!holds()) {
        if (Clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class AudioRendererSDLTest : public ::testing::Test {
protected:
    // `blocks` blocks of 20 ms.
    explicit AudioRendererSDLTest(int blocks = 500) : provider(new NumberedAudio(blocks)) {}

    StreamProvider provider;
    CountingObserver observer;
    const boost::intrusive_ptr<AudioRendererSDL> renderer{new AudioRendererSDL};
};

// The observer hears once per start and once per resume, each time only
// after the device has called back; the clock runs at the rate of the
// device only while the output plays.
TEST_F(AudioRendererSDLTest, TellsEveryStartAndResumeAndKeepsTime) {
    ASSERT_TRUE(renderer->Initialize(&provider));
    EXPECT_FALSE(renderer->IsPlaying()) << "initialised, not started";
    EXPECT_TRUE(renderer->Start(&observer));
    ASSERT_TRUE(waitFor([&] { return observer.count == 1; }));
    EXPECT_TRUE(renderer->IsPlaying());

    const auto started = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const long long played = renderer->GetCurrentPosition();
    const long long wall = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
    EXPECT_GT(played, wall - 150000) << "the clock follows the device";
    EXPECT_LT(played, wall + 150000);

    renderer->Stop();
    EXPECT_FALSE(renderer->IsPlaying());
    const long long paused = renderer->GetCurrentPosition();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(renderer->GetCurrentPosition(), paused) << "a paused clock stands";

    CountingObserver resumed;
    EXPECT_TRUE(renderer->Start(&resumed));
    ASSERT_TRUE(waitFor([&] { return resumed.count == 1; })) << "a resume is told as well";
    ASSERT_TRUE(waitFor([&] { return renderer->GetCurrentPosition() > paused + 100000; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(resumed.count, 1);
}

TEST_F(AudioRendererSDLTest, AStartingPositionOffsetsTheClockFromTheNextStart) {
    ASSERT_TRUE(renderer->Initialize(&provider));
    renderer->SetStartingPosition(5000000);
    EXPECT_EQ(renderer->GetCurrentPosition(), 5000000);
    renderer->Start(&observer);
    ASSERT_TRUE(waitFor([&] { return renderer->GetCurrentPosition() > 5200000; }));

    // A seek while paused: the ring is refilled from the new position.
    renderer->Stop();
    renderer->SetStartingPosition(2000000);
    EXPECT_EQ(renderer->GetCurrentPosition(), 2000000);
    renderer->Start(&observer);
    ASSERT_TRUE(waitFor([&] { return renderer->GetCurrentPosition() > 2100000; }));
    EXPECT_LT(renderer->GetCurrentPosition(), 2600000);
}

class AudioRendererSDLRunOut : public AudioRendererSDLTest {
protected:
    AudioRendererSDLRunOut() : AudioRendererSDLTest(15) {}
};

// 300 ms of audio: all of it is pulled, the output stops once it has played
// it, and the clock ends at its duration.
TEST_F(AudioRendererSDLRunOut, StopsOnceTheAudioHasPlayedOut) {
    ASSERT_TRUE(renderer->Initialize(&provider));
    renderer->Start(&observer);
    ASSERT_TRUE(waitFor([&] { return !renderer->IsPlaying(); }));
    EXPECT_EQ(provider.pulled, 300000);
    EXPECT_GE(renderer->GetCurrentPosition(), 300000);
    EXPECT_LT(renderer->GetCurrentPosition(), 700000) << "stopped in the silence after the end";
}

TEST(AudioRendererSDLFailures, WithoutAFormatNothingPlays) {
    StreamProvider provider(new NumberedAudio(10, -1, Korvel::Conf::SampleInfo{}));
    const boost::intrusive_ptr<AudioRendererSDL> renderer(new AudioRendererSDL);
    EXPECT_FALSE(renderer->Initialize(&provider));
    EXPECT_FALSE(renderer->Initialize(nullptr));
    CountingObserver observer;
    EXPECT_TRUE(renderer->Start(&observer)) << "a start is never refused";
    EXPECT_FALSE(renderer->IsPlaying());
    EXPECT_EQ(renderer->GetCurrentPosition(), 0);
    renderer->Stop();
}

// Each output has a device of its own: a second output leaves the first
// playing (and plays too, where the driver has more than one device).
TEST(AudioOutputDevices, ASecondOutputLeavesTheFirstPlaying) {
    StreamProvider firstAudio(new NumberedAudio(500));
    StreamProvider secondAudio(new NumberedAudio(500));
    const auto first = Korvel::Player::CreateAudioOutputDevice();
    const auto second = Korvel::Player::CreateAudioOutputDevice();
    CountingObserver observer;
    ASSERT_TRUE(first->GetRenderer()->Initialize(&firstAudio));
    first->GetRenderer()->Start(&observer);
    ASSERT_TRUE(waitFor([&] { return first->GetRenderer()->GetCurrentPosition() > 50000; }));
    const bool secondOpened = second->GetRenderer()->Initialize(&secondAudio);
    second->GetRenderer()->Start(&observer);
    const long long firstAt = first->GetRenderer()->GetCurrentPosition();
    EXPECT_TRUE(waitFor([&] { return first->GetRenderer()->GetCurrentPosition() > firstAt + 200000; }));
    EXPECT_TRUE(first->GetRenderer()->IsPlaying());
    if (secondOpened) {
        EXPECT_TRUE(waitFor([&] { return second->GetRenderer()->GetCurrentPosition() > 200000; }));
    }

    first->GetControl()->SetVolume(50);
    EXPECT_EQ(first->GetControl()->GetVolume(), 50);
    EXPECT_EQ(second->GetControl()->GetVolume(), 100);
}

}  // namespace
