#include "PatternStreams.h"

#include <engine/compose/IStreamLockable.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using ComposeTest::PatternAudio;
using ComposeTest::PatternVideo;
using EffectTest::Pixel;
using Korvel::Proc::IStreamAudioLockable;
using Korvel::Proc::IStreamVideoLockable;

boost::intrusive_ptr<PatternVideo> grey(int frames = 10) {
    return PatternVideo::Plain(4, 2, 40000, frames, [](int i) { return Pixel{std::uint8_t(i), 0, 0, 255}; });
}

TEST(LockableStreamTest, RefusesNullInputOfEitherKind) {
    auto message = [](auto create) {
        try {
            create();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([] { IStreamVideoLockable::Create(nullptr); }).rfind("IStreamVideoLockable", 0), 0u);
    EXPECT_EQ(message([] { IStreamAudioLockable::Create(nullptr); }).rfind("IStreamAudioLockable", 0), 0u);
}

TEST(LockableStreamTest, PassesReadsSeeksAndFormatToItsInput) {
    auto input = grey();
    auto video = IStreamVideoLockable::Create(input);
    EXPECT_EQ(video->GetDuration(), 400000);
    EXPECT_EQ(video->GetFormatCodec(), input->GetFormatCodec());
    video->RequestSeek(130000, nullptr);
    video->DoSeek();
    EXPECT_TRUE(video->GetSeekResult());
    auto frame = video->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 120000);
    EXPECT_EQ(EffectTest::PixelAt(*frame, 0, 0).b, 3);
    EXPECT_EQ(video->GetPosition(), 160000);
    video->ReleaseInternalData();
    EXPECT_EQ(video->GetPosition(), 0);

    auto tone = PatternAudio::Create(1, 1, 1000, 50, 20, [](int, long long i) { return double(i); });
    auto audio = IStreamAudioLockable::Create(tone);
    EXPECT_EQ(audio->GetDuration(), 50000);
    auto block = audio->Read();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetSampleCount(), 20);
    EXPECT_EQ(audio->GetPosition(), 20000);
}

TEST(LockableStreamTest, AnotherThreadWaitsWhileTheLockIsHeld) {
    auto input = grey();
    auto video = IStreamVideoLockable::Create(input);
    video->Lock();
    video->Lock();  // nests
    std::atomic<bool> read{false};
    std::thread reader([&] {
        video->Read();
        read = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(read) << "the reader did not wait for the lock";
    // The holder itself reads and seeks under its own lock.
    video->RequestSeek(200000, nullptr);
    video->DoSeek();
    auto frame = video->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 200000);
    EXPECT_EQ(video->GetPosition(), 240000);
    video->Unlock();
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(read) << "one Unlock released a lock taken twice";
    video->Unlock();
    reader.join();
    EXPECT_TRUE(read);
    EXPECT_EQ(input->calls.reads, 2);
}

TEST(LockableStreamTest, AThrowingInputLeavesTheLockFree) {
    auto input = grey();
    input->calls.throwOnRead = true;
    auto video = IStreamVideoLockable::Create(input);
    EXPECT_THROW(video->Read(), std::runtime_error);
    input->calls.throwOnRead = false;
    auto other = std::async(std::launch::async, [&] { return video->Read() != nullptr; });
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready) << "the lock stayed held after the exception";
    EXPECT_TRUE(other.get());
}

}  // namespace
