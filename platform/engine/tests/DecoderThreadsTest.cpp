#include "Streams.h"

#include <engine/decode/DecoderSessions.h>
#include <engine/ff/WorkerThreads.h>

extern "C" {
#include <libavutil/cpu.h>
}

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

namespace {

using Korvel::FF::DecoderSessions;
using Korvel::FF::UsableCores;
using Korvel::WaitedOnThread;
using Korvel::FF::WorkerThreads;

// The threads of the process now.
long threadsNow() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<long>(std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)));
}

// The threads that the decoder's first frame added.
long threadsOfReading(Korvel::Proc::IStreamVideo& stream) {
    const long before = threadsNow();
    EXPECT_TRUE(stream.Read());
    return threadsNow() - before;
}

// A frame thread per core, at most eight: each holds frames of its own, and
// the player keeps several decoders open.
long waitedOnThreads() { return std::min(UsableCores(), 8); }

class DecoderThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (av_cpu_count() < 2)
            GTEST_SKIP() << "one core: every decoder has one thread";
        // The sessions' own watcher starts with the first open decoder.
        auto first = EngineTest::VideoDecoder("h264_aac.mp4");
        first->Read();
    }
};

// Runs `work` on a thread marked as one a user waits on, and waits for it.
template <class Work>
void onWaitedOnThread(Work work) {
    std::thread([&] {
        const WaitedOnThread waitedOn;
        work();
    }).join();
}

TEST_F(DecoderThreadsTest, ADecoderOpenedWhereAUserWaitsUsesUpToEightCoresAndElsewhereAFew) {
    auto background = EngineTest::VideoDecoder("h264_aac.mp4");
    EXPECT_EQ(threadsOfReading(*background), WorkerThreads());
    long waited = 0;
    onWaitedOnThread([&] {
        auto stream = EngineTest::VideoDecoder("h264_aac.mp4");
        waited = threadsOfReading(*stream);
    });
    EXPECT_EQ(waited, waitedOnThreads());
    if (UsableCores() > WorkerThreads())
        EXPECT_GT(waited, WorkerThreads());
}

// Under taskset or a container's CPU set a thread may run on fewer cores
// than the machine has; counted by the machine, the background would get
// more threads than the decoders a user waits on.
TEST(UsableCoresTest, CountTheCoresTheThreadMayRunOn) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 3)
        GTEST_SKIP() << "fewer than three cores to choose two of";
    EXPECT_EQ(UsableCores(), CPU_COUNT(&all));
    int onTwo = 0;
    std::thread([&] {
        cpu_set_t two;
        CPU_ZERO(&two);
        for (int cpu = 0, chosen = 0; chosen < 2; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &two);
                ++chosen;
            }
        ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof two, &two), 0);
        onTwo = UsableCores();
    }).join();
    EXPECT_EQ(onTwo, 2);
}

TEST_F(DecoderThreadsTest, ABackgroundDecoderSoughtWhereAUserWaitsTakesMoreCores) {
    auto stream = EngineTest::VideoDecoder("h264_aac.mp4");
    stream->Read();
    long added = 0;
    onWaitedOnThread([&] {
        const long before = threadsNow();
        stream->RequestSeek(500'000, nullptr);
        stream->DoSeek();
        ASSERT_TRUE(stream->GetSeekResult());
        ASSERT_TRUE(stream->Read());
        added = threadsNow() - before;
    });
    EXPECT_EQ(added, waitedOnThreads() - WorkerThreads());
}

TEST_F(DecoderThreadsTest, AParkedSessionTakenOverInTheBackgroundKeepsAFewThreads) {
    auto& sessions = DecoderSessions::Instance();
    const int limit = sessions.Limit(DecoderSessions::Video);
    const auto inUse = sessions.InUseTime();
    sessions.SetInUseTime(std::chrono::milliseconds(0));
    sessions.SetLimit(DecoderSessions::Video, sessions.Open(DecoderSessions::Video) + 1);
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> player;
    onWaitedOnThread([&] {
        player = EngineTest::VideoDecoder("h264_aac.mp4");
        player->Read();
    });
    const long taken = sessions.TakenOver();
    const long before = threadsNow();
    // Another decoder of the same stream, at the limit: it takes the
    // player's session over with a codec of its own kind.
    auto thumbnails = EngineTest::VideoDecoder("h264_aac.mp4");
    thumbnails->RequestSeek(500'000, nullptr);
    thumbnails->DoSeek();
    ASSERT_TRUE(thumbnails->GetSeekResult());
    ASSERT_TRUE(thumbnails->Read());
    EXPECT_EQ(sessions.TakenOver(), taken + 1);
    EXPECT_EQ(threadsNow() - before, WorkerThreads() - waitedOnThreads());
    sessions.SetLimit(DecoderSessions::Video, limit);
    sessions.SetInUseTime(inUse);
}

}  // namespace
