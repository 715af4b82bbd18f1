#include "PatternStreams.h"

#include "../../tests/FilterChecks.h"

#include <engine/IFilterFactory.h>
#include <engine/Settings.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/compose/IStreamLockable.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <algorithm>
#include <set>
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

// A map of two layers, 40 ms frames: 10 frames, then 10 more at 400 ms.
boost::intrusive_ptr<Korvel::Proc::ISmartMapVideo> twoLayerMap(
    std::vector<boost::intrusive_ptr<Korvel::Proc::IMappedStreamVideo>>& handles,
    boost::intrusive_ptr<PatternVideo>& second) {
    auto map = ComposeTest::NewVideoMap();
    second = grey();
    handles.push_back(map->AddStream(grey()));
    handles.push_back(map->AddStream(second));
    handles[1]->SetPosition(400000);
    return map;
}

TEST(LockableStreamTest, TwoThreadsReadAMapThroughItFrameByFrame) {
    std::vector<boost::intrusive_ptr<Korvel::Proc::IMappedStreamVideo>> handles;
    boost::intrusive_ptr<PatternVideo> second;
    auto output = IStreamVideoLockable::Create(twoLayerMap(handles, second));
    std::vector<long long> times[2];
    auto reader = [&](int which) {
        while (auto frame = output->Read())
            times[which].push_back(frame->GetTime());
    };
    std::thread other(reader, 1);
    reader(0);
    other.join();
    std::multiset<long long> all(times[0].begin(), times[0].end());
    all.insert(times[1].begin(), times[1].end());
    std::multiset<long long> expected;
    for (int i = 0; i < 20; ++i)
        expected.insert(i * 40000LL);
    EXPECT_EQ(all, expected) << "a frame was lost or read twice";
    for (const auto& own : times)
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end()));
}

TEST(LockableStreamTest, AMapWaitsForItsLockHolderToo) {
    std::vector<boost::intrusive_ptr<Korvel::Proc::IMappedStreamVideo>> handles;
    boost::intrusive_ptr<PatternVideo> second;
    auto map = twoLayerMap(handles, second);
    auto output = IStreamVideoLockable::Create(map);
    output->Lock();
    map->Lock();
    std::atomic<bool> read{false};
    std::thread reader([&] {
        output->Read();
        read = true;
    });
    // The holder edits and reads under its locks; a released handle leaves.
    handles[0].reset();
    auto frame = map->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 0);
    EXPECT_EQ(frame->GetDuration(), 400000) << "the released layer still shows";
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(read);
    map->Unlock();
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(read) << "the reader passed the output's lock";
    output->Unlock();
    reader.join();
    EXPECT_TRUE(read);
}

TEST(LockableStreamTest, AThrowingLayerLeavesTheLocksFree) {
    std::vector<boost::intrusive_ptr<Korvel::Proc::IMappedStreamVideo>> handles;
    boost::intrusive_ptr<PatternVideo> second;
    auto map = twoLayerMap(handles, second);
    auto output = IStreamVideoLockable::Create(map);
    ASSERT_TRUE(EngineTest::SeekTo(*output, 400000));
    second->calls.throwOnRead = true;
    EXPECT_THROW(output->Read(), std::runtime_error);
    second->calls.throwOnRead = false;
    auto other = std::async(std::launch::async, [&] {
        auto frame = output->Read();
        return frame ? frame->GetTime() : -1;
    });
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready) << "a lock stayed held after the exception";
    EXPECT_EQ(other.get(), 400000);
}

}  // namespace
