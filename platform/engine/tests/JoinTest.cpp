#include "FilterChecks.h"
#include "SignalStream.h"

#include <engine/FilterStream.h>
#include <engine/IFilterFactory.h>
#include <engine/Settings.h>
#include <engine/filters/StreamEmptyVideo.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/mathematics.h>
}

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Korvel::Conf;
using EngineTest::Block;
using EngineTest::Filters;
using EngineTest::SeekTo;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;
using Korvel::Proc::ImplNames::DEFAULT;
using Rate = boost::rational<long long>;

// A source that reports a duration shorter than what it gives.
template <class I>
class Shortened final : public Korvel::Proc::FilterStream<I> {
public:
    Shortened(boost::intrusive_ptr<I> source, long long duration)
        : Korvel::Proc::FilterStream<I>(std::move(source)), duration_(duration) {}
    long long GetDuration() const override { return duration_; }
    auto Read() -> decltype(std::declval<I&>().Read()) override { return this->source_->Read(); }

private:
    const long long duration_;
};

boost::intrusive_ptr<IStreamVideo> blackVideo(std::uint32_t width, long long duration) {
    FrameInfo frame;
    frame.width = width;
    frame.height = 16;
    return Korvel::Proc::StreamEmptyVideo::Create(frame, Rate(25), duration);
}

// A 10 s input 64 pixels wide, then a 5 s one 32 wide, as a movie and its outro.
boost::intrusive_ptr<Korvel::Proc::IFilterJoinVideo> movieAndOutro(boost::intrusive_ptr<IStreamVideo> movie) {
    auto join = Filters().CreateJoinVideo(DEFAULT);
    EXPECT_TRUE(join);
    join->AddInput(movie);
    join->AddInput(blackVideo(32, 5000000));
    return join;
}

struct Frame {
    long long time;
    long long duration;
    std::uint32_t width;
};

std::vector<Frame> readFrames(IStreamVideo& stream) {
    std::vector<Frame> frames;
    while (const auto frame = stream.Read())
        frames.push_back({frame->GetTime(), frame->GetDuration(), frame->GetFrameInfo().width});
    return frames;
}

TEST(JoinTest, VideoInputsFollowEachOtherAtTheSumOfDurations) {
    const auto join = movieAndOutro(blackVideo(64, 10000000));
    EXPECT_EQ(join->GetDuration(), 15000000);
    EXPECT_EQ(join->GetFormatCodec()->GetFrameInfo().width, 64u);
    const std::vector<Frame> frames = readFrames(*join);
    ASSERT_EQ(frames.size(), 375u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].time, static_cast<long long>(i) * 40000) << "frame " << i;
        ASSERT_EQ(frames[i].duration, 40000) << "frame " << i;
        ASSERT_EQ(frames[i].width, i < 250 ? 64u : 32u) << "frame " << i;
    }
    EXPECT_EQ(join->GetPosition(), 15000000);
}

TEST(JoinTest, VideoBeyondAnInputsDurationIsCut) {
    const auto join = movieAndOutro(new Shortened<IStreamVideo>(blackVideo(64, 10000000), 1020000));
    EXPECT_EQ(join->GetDuration(), 6020000);
    const std::vector<Frame> frames = readFrames(*join);
    ASSERT_EQ(frames.size(), 26u + 125u);
    EXPECT_EQ(frames[25].time, 1000000);
    EXPECT_EQ(frames[25].duration, 20000);
    EXPECT_EQ(frames[26].time, 1020000);
    EXPECT_EQ(frames[26].width, 32u);
    EXPECT_EQ(frames.back().time + frames.back().duration, 6020000);
}

TEST(JoinTest, VideoSeeksFindTheInputHoldingTheTime) {
    const auto join = movieAndOutro(blackVideo(64, 10000000));
    const struct {
        long long time;
        long long first;
        std::uint32_t width;
        std::size_t frames;
    } cases[] = {{3000000, 3000000, 64, 300},  {12020000, 12000000, 32, 75}, {9999999, 9960000, 64, 126},
                 {10000000, 10000000, 32, 125}, {0, 0, 64, 375},              {14999999, 14960000, 32, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seek to " + std::to_string(c.time));
        EXPECT_TRUE(SeekTo(*join, c.time));
        const std::vector<Frame> frames = readFrames(*join);
        ASSERT_EQ(frames.size(), c.frames);
        EXPECT_EQ(frames.front().time, c.first);
        EXPECT_EQ(frames.front().width, c.width);
        for (std::size_t i = 1; i < frames.size(); ++i)
            ASSERT_EQ(frames[i].time, frames[i - 1].time + frames[i - 1].duration);
    }
    SeekTo(*join, 15000000);
    EXPECT_FALSE(join->Read());
    EXPECT_EQ(join->GetPosition(), 15000000);
}

SampleInfo stereo44() {
    SampleInfo info;
    info.Init(SF_S16, 44100, CL_STEREO);
    return info;
}

boost::intrusive_ptr<Korvel::Proc::IFilterJoinAudio> joinAudio(boost::intrusive_ptr<IStreamAudio> first) {
    auto join = Filters().CreateJoinAudio(DEFAULT);
    EXPECT_TRUE(join);
    join->AddInput(first);
    join->AddInput(EngineTest::LevelStream(stereo44(), 5000000, 0.5, 4410));
    return join;
}

TEST(JoinTest, AudioInputsFollowEachOtherSampleExactly) {
    const struct {
        const char* name;
        boost::intrusive_ptr<IStreamAudio> first;
        long long firstSamples;
    } cases[] = {{"10 s and 5 s", EngineTest::LevelStream(stereo44(), 10000000, 0.25, 1000), 441000},
                 {"first cut to 7.5 s",
                  new Shortened<IStreamAudio>(EngineTest::LevelStream(stereo44(), 10000000, 0.25, 1000), 7500000),
                  330750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto join = joinAudio(c.first);
        const long long firstDuration = c.first->GetDuration();
        EXPECT_EQ(join->GetDuration(), firstDuration + 5000000);
        std::vector<Block> blocks;
        const std::vector<double> samples = EngineTest::ReadSamples(*join, &blocks);
        ASSERT_EQ(static_cast<long long>(samples.size()), c.firstSamples + 220500);
        EXPECT_NEAR(samples[c.firstSamples - 1], 0.25, 1e-4);
        EXPECT_NEAR(samples[c.firstSamples], 0.5, 1e-4);
        long long sample = 0;
        for (const Block& block : blocks) {
            const long long expected = sample < c.firstSamples
                                           ? av_rescale(sample, 1000000, 44100)
                                           : firstDuration + av_rescale(sample - c.firstSamples, 1000000, 44100);
            ASSERT_EQ(block.time, expected) << "at sample " << sample;
            sample += block.samples;
        }
    }
}

TEST(JoinTest, AudioSeeksIntoEachInputAndAcrossTheBoundary) {
    const auto join = joinAudio(EngineTest::LevelStream(stereo44(), 10000000, 0.25, 1000));
    const struct {
        long long time;
        double first;
        long long samples;
    } cases[] = {{12000000, 0.5, 132300}, {5000000, 0.25, 441000}, {9990000, 0.25, 220941}, {10000000, 0.5, 220500}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seek to " + std::to_string(c.time));
        EXPECT_TRUE(SeekTo(*join, c.time));
        std::vector<Block> blocks;
        const std::vector<double> samples = EngineTest::ReadSamples(*join, &blocks);
        ASSERT_FALSE(blocks.empty());
        EXPECT_EQ(blocks.front().time, c.time);
        EXPECT_NEAR(samples.front(), c.first, 1e-4);
        EXPECT_EQ(static_cast<long long>(samples.size()), c.samples);
    }
}

TEST(JoinTest, WithoutInputsIsEmptyAndRefusesNull) {
    const auto join = Filters().CreateJoinAudio(DEFAULT);
    EXPECT_EQ(join->GetDuration(), 0);
    EXPECT_FALSE(join->GetFormatCodec());
    EXPECT_FALSE(join->Read());
    EXPECT_THROW(join->AddInput(nullptr), std::invalid_argument);
    EXPECT_THROW(Filters().CreateJoinVideo(DEFAULT)->AddInput(nullptr), std::invalid_argument);
}

}  // namespace
