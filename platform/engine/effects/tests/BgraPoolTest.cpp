#include <engine/effects/VideoFrames.h>

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Korvel::FF::BgraPool;
using Korvel::FF::FramePtr;

constexpr AVRational SQUARE{1, 1};

const std::uint8_t* bufferOf(const FramePtr& frame) { return frame->buf[0]->data; }

// Each case uses sizes of its own, so buffers other tests let go of do not count.
struct ShareCase {
    std::string name;
    int width, height;
    int otherWidth, otherHeight;
    bool shared;
};

void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.name; }

class BgraPoolShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(BgraPoolShareTest, APoolTakesTheBuffersAnotherOfItsSizeLetGo) {
    const ShareCase& c = GetParam();
    BgraPool first;
    BgraPool second;
    FramePtr frame = first.Get(c.width, c.height, SQUARE);
    const std::uint8_t* released = bufferOf(frame);
    frame.reset();
    const FramePtr taken = second.Get(c.otherWidth, c.otherHeight, SQUARE);
    EXPECT_EQ(bufferOf(taken) == released, c.shared);
    EXPECT_EQ(taken->format, AV_PIX_FMT_BGRA);
    EXPECT_EQ(taken->width, c.otherWidth);
    EXPECT_EQ(taken->height, c.otherHeight);
    EXPECT_GE(taken->linesize[0], c.otherWidth * 4);
    EXPECT_EQ(taken->linesize[0] % 32, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BgraPoolShareTest,
                         ::testing::Values(ShareCase{"SameSize", 37, 11, 37, 11, true},
                                           // Rows of 34 and 40 pixels both take 160 bytes.
                                           ShareCase{"SameBytes", 34, 13, 40, 13, true},
                                           ShareCase{"OtherSize", 43, 17, 43, 18, false}),
                         [](const auto& info) { return info.param.name; });

TEST(BgraPoolTest, NeverHandsOutABufferStillHeld) {
    BgraPool first;
    BgraPool second;
    std::vector<FramePtr> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(first.Get(47, 19, SQUARE));
        held.push_back(second.Get(47, 19, SQUARE));
    }
    std::set<const std::uint8_t*> buffers;
    for (const FramePtr& frame : held)
        buffers.insert(bufferOf(frame));
    EXPECT_EQ(buffers.size(), held.size());
}

TEST(BgraPoolTest, FramesOutliveEveryPoolOfTheirSize) {
    FramePtr frame;
    {
        BgraPool pool;
        frame = pool.Get(53, 23, SQUARE);
    }
    std::memset(frame->data[0], 0x5a, static_cast<std::size_t>(frame->linesize[0]) * frame->height);
    EXPECT_EQ(frame->data[0][frame->linesize[0] * (frame->height - 1)], 0x5a);
}

TEST(BgraPoolTest, PoolsOfOneSizeServeThreadsAtOnce) {
    // Each thread writes its mark over the frames it holds; a buffer handed
    // to both would show the other's mark.
    bool clean[2] = {true, true};
    auto work = [&clean](int mark) {
        BgraPool pool;
        for (int round = 0; round < 200; ++round) {
            std::vector<FramePtr> held;
            for (int i = 0; i < 3; ++i) {
                held.push_back(pool.Get(59, 29, SQUARE));
                std::memset(held.back()->data[0], mark, static_cast<std::size_t>(held.back()->linesize[0]) * 29);
            }
            for (const FramePtr& frame : held)
                for (int y = 0; y < 29; ++y)
                    if (frame->data[0][static_cast<std::ptrdiff_t>(y) * frame->linesize[0]] != mark)
                        clean[mark - 1] = false;
        }
    };
    std::thread one(work, 1);
    std::thread two(work, 2);
    one.join();
    two.join();
    EXPECT_TRUE(clean[0]);
    EXPECT_TRUE(clean[1]);
}

}  // namespace
