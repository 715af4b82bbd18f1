#include "FakeInputBackend.h"

#include <sounddevices/AudioDeviceManager.h>
#include <sounddevices/AudioQuality.h>
#include <sounddevices/AudioReader.h>
#include <sounddevices/RecordingStream.h>
#include <sounddevices/SdlInputBackend.h>

#include <basekit/Exception.h>
#include <clocktools/Chronometer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace Korvel::AudIO;
using Test::FakeInputBackend;

TEST(AudioQualityTest, MapsEachIndexAndFallsBackToFive) {
    const struct {
        int quality, rate, channels;
    } cases[] = {{0, 11025, 1}, {1, 11025, 2}, {2, 22050, 1}, {3, 22050, 2}, {4, 44100, 1},
                 {5, 44100, 2}, {6, 48000, 1}, {7, 48000, 2}, {8, 44100, 2}, {9, 44100, 2}, {-1, 44100, 2}};
    for (const auto& c : cases) {
        const CaptureFormat format = FormatOfQuality(c.quality);
        EXPECT_EQ(format.sampleRate, c.rate) << c.quality;
        EXPECT_EQ(format.channels, c.channels) << c.quality;
    }
}

class AudioReaderTest : public ::testing::Test {
protected:
    AudioReaderTest() {
        backend->AddDevice({"mic", "Microphone"});
        levels->volume = 0.5f;
    }

    std::shared_ptr<AudioReader> reader(int quality = 6) {
        return std::make_shared<AudioReader>(backend, backend->Inputs().front(), FormatOfQuality(quality), levels,
                                             clock);
    }

    std::shared_ptr<FakeInputBackend> backend = std::make_shared<FakeInputBackend>();
    std::shared_ptr<InputLevels> levels = std::make_shared<InputLevels>();
    std::shared_ptr<Korvel::Time::IChronometer> clock = Korvel::Time::ClockFactory::CreateChronometer();
};

TEST_F(AudioReaderTest, HandsOutTheInputScaledByItsVolumeAndStartsTheClock) {
    auto input = reader();
    EXPECT_EQ(clock->GetElapsed(), 0);
    input->Start();
    std::vector<std::int16_t> block;
    ASSERT_TRUE(input->Pop(block));
    ASSERT_EQ(block.size(), std::size_t{FakeInputBackend::kBlockFrames});
    for (int i = 0; i < FakeInputBackend::kBlockFrames; ++i)
        ASSERT_NEAR(block[i], FakeInputBackend::ToneAt(i, 48000) * 0.5, 1) << i;
    EXPECT_GT(clock->GetElapsed(), 0);
    EXPECT_NEAR(levels->peak, 0.25, 0.01);
    input->Stop();
    EXPECT_EQ(levels->peak, 0.0f) << "no level while nothing captures";
}

TEST_F(AudioReaderTest, EndsAfterTheQueuedBlocksOnceStopped) {
    auto input = reader();
    input->Start();
    while (backend->DeliveredFrames() < 3 * FakeInputBackend::kBlockFrames)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    input->Stop();
    EXPECT_EQ(backend->OpenInputs(), 0);
    std::vector<std::int16_t> block;
    long long frames = 0;
    while (input->Pop(block))
        frames += static_cast<long long>(block.size());
    EXPECT_EQ(frames, backend->DeliveredFrames()) << "nothing captured is lost, nothing comes after the stop";
}

TEST_F(AudioReaderTest, ABrokenInputThrowsItsText) {
    backend->FailAfter(FakeInputBackend::kBlockFrames);
    auto input = reader();
    input->Start();
    std::vector<std::int16_t> block;
    try {
        while (input->Pop(block)) {
        }
        FAIL() << "the end of a broken input is not a normal end";
    } catch (const Korvel::Exception& error) {
        EXPECT_STREQ(error.what(), "The audio input was unplugged");
    }
}

TEST_F(AudioReaderTest, AnInputThatCannotOpenThrowsAtStart) {
    backend->FailToOpen(true);
    auto input = reader();
    EXPECT_THROW(input->Start(), Korvel::Exception);
    EXPECT_EQ(clock->GetElapsed(), 0);
}

TEST_F(AudioReaderTest, TheStreamStampsBlocksByTheirSamplesAndEndsAfterTheStop) {
    auto input = reader(5);
    auto stream = RecordingStream::Create(input);
    auto format = stream->GetFormatCodec();
    ASSERT_TRUE(format);
    stream->Start();
    long long expected = 0;
    for (int i = 0; i < 3; ++i) {
        auto block = stream->Read();
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetSampleRate(), 44100);
        EXPECT_EQ(block->GetSampleCount(), FakeInputBackend::kBlockFrames);
        EXPECT_EQ(block->GetTime(), (expected * 1000000 + 22050) / 44100);
        expected += block->GetSampleCount();
    }
    input->Stop();
    while (stream->Read()) {
    }
    EXPECT_EQ(stream->GetFrameCount(), backend->DeliveredFrames());
}

TEST(DeviceManagerTest, KeepsVolumePerInputAndClampsIt) {
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    EXPECT_FLOAT_EQ(manager.GetInputMasterVolume("never set"), 1.0f);
    manager.SetInputMasterVolume("a", 0.25f);
    manager.SetInputMasterVolume("b", 3.0f);
    EXPECT_FLOAT_EQ(manager.GetInputMasterVolume("a"), 0.25f);
    EXPECT_FLOAT_EQ(manager.GetInputMasterVolume("b"), 1.0f);
    auto backend = std::make_shared<FakeInputBackend>();
    backend->AddDevice({"a", "A"});
    manager.SetBackend(backend);
    EXPECT_TRUE(manager.FindInput("a"));
    EXPECT_FALSE(manager.FindInput("b"));
    manager.Uninitialize();
}

// SDL's dummy driver offers one capture input; it opens and delivers
// blocks, and an input that is not there fails to open.
TEST(SdlInputBackendTest, OpensTheDummyDriversInput) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || std::string(driver) != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
    SdlInputBackend backend;
    const auto inputs = backend.Inputs();
    ASSERT_EQ(inputs.size(), 1u);
    auto levels = std::make_shared<InputLevels>();
    AudioReader reader(std::make_shared<SdlInputBackend>(), inputs.front(), FormatOfQuality(5), levels, nullptr);
    reader.Start();
    std::vector<std::int16_t> block;
    ASSERT_TRUE(reader.Pop(block));
    EXPECT_FALSE(block.empty());
    EXPECT_EQ(block.size() % 2, 0u) << "whole stereo frames";
    reader.Stop();

    AudioReader missing(std::make_shared<SdlInputBackend>(), {"no such input", "none"}, FormatOfQuality(5), levels,
                        nullptr);
    EXPECT_THROW(missing.Start(), Korvel::Exception);
}

}  // namespace
