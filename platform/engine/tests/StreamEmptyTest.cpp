#include "FilterChecks.h"

#include <engine/IDataAudio.h>
#include <engine/filters/StreamEmptyAudio.h>
#include <engine/filters/StreamEmptyVideo.h>
#include <engine/core/Property.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using EngineTest::Picture;
using EngineTest::ReadPictures;
using EngineTest::ReadSamples;
using EngineTest::SeekTo;
using Korvel::Proc::StreamEmptyAudio;
using Korvel::Proc::StreamEmptyVideo;
using Rate = boost::rational<long long>;

Korvel::Conf::FrameInfo frameOf(std::uint32_t width, std::uint32_t height) {
    Korvel::Conf::FrameInfo frame;
    frame.width = width;
    frame.height = height;
    return frame;
}

TEST(StreamEmptyVideoTest, BlackFramesAtTheRateForTheDuration) {
    const struct {
        const char* name;
        Rate rate;
        long long duration;
        std::size_t frames;
        long long lastDuration;
    } cases[] = {{"whole frames", Rate(25), 1000000, 25, 40000},
                 {"NTSC, last frame cut", Rate(30000, 1001), 1000000, 30, 1000000 - 967633},
                 {"shorter than two frames", Rate(25), 50000, 2, 10000},
                 {"nothing", Rate(25), 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = StreamEmptyVideo::Create(frameOf(64, 48), c.rate, c.duration);
        EXPECT_EQ(stream->GetDuration(), c.duration);
        const auto& format = stream->GetFormatCodec()->GetProperties();
        EXPECT_EQ(format[Korvel::Conf::IFormatCodecVideo::TAG_WIDTH].GetInt64(), 64);
        EXPECT_EQ(format[Korvel::Conf::IFormatCodecVideo::TAG_FPS].GetRatio(),
                  (Korvel::Core::Ratio{c.rate.numerator(), c.rate.denominator()}));
        std::vector<Picture> frames;
        while (const auto frame = stream->Read()) {
            ASSERT_EQ(frame->GetFrameInfo().width, 64u);
            ASSERT_EQ(frame->GetFrameInfo().height, 48u);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const std::uint8_t* pixel = frame->GetData(0) + y * frame->GetStride(0) + x * 4;
                    ASSERT_EQ(pixel[0] | pixel[1] | pixel[2], 0) << x << "," << y;
                    ASSERT_EQ(pixel[3], 255) << x << "," << y;
                }
            frames.push_back({frame->GetTime(), frame->GetDuration(), 0});
        }
        ASSERT_EQ(frames.size(), c.frames);
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_EQ(frames[i - 1].time + frames[i - 1].duration, frames[i].time);
        if (!frames.empty()) {
            EXPECT_EQ(frames.front().time, 0);
            EXPECT_EQ(frames.back().duration, c.lastDuration);
            EXPECT_EQ(frames.back().time + frames.back().duration, c.duration);
        }
    }
}

TEST(StreamEmptyVideoTest, SeeksToTheFrameHoldingTheTime) {
    const auto stream = StreamEmptyVideo::Create(frameOf(16, 16), Rate(25), 1000000);
    for (const auto& [target, time] : {std::pair{500000LL, 480000LL}, {0LL, 0LL}, {999999LL, 960000LL}}) {
        EXPECT_TRUE(SeekTo(*stream, target));
        EXPECT_EQ(stream->GetPosition(), time);
        EXPECT_EQ(stream->Read()->GetTime(), time);
    }
    SeekTo(*stream, 1000000);
    EXPECT_FALSE(stream->Read());
}

TEST(StreamEmptyVideoTest, RefusesEmptyFramesRatesAndDurations) {
    EXPECT_THROW(StreamEmptyVideo::Create(frameOf(0, 48), Rate(25), 1000), std::invalid_argument);
    EXPECT_THROW(StreamEmptyVideo::Create(frameOf(64, 48), Rate(0), 1000), std::invalid_argument);
    EXPECT_THROW(StreamEmptyVideo::Create(frameOf(64, 48), Rate(-25), 1000), std::invalid_argument);
    EXPECT_THROW(StreamEmptyVideo::Create(frameOf(64, 48), Rate(25), -1), std::invalid_argument);
}

Korvel::Conf::SampleInfo sampleInfo(int format, int rate, int layout) {
    Korvel::Conf::SampleInfo info;
    info.Init(format, rate, layout);
    return info;
}

TEST(StreamEmptyAudioTest, SilenceOfTheDurationInTheFormat) {
    using namespace Korvel::Conf;
    const struct {
        const char* name;
        SampleInfo info;
        long long duration;
        std::size_t samples;
    } cases[] = {{"stereo 16-bit", sampleInfo(SF_S16, 48000, CL_STEREO), 1000000, 48000},
                 {"mono planar float", sampleInfo(SF_FLTP, 44100, CL_MONO), 333333, 14700},
                 {"nothing", sampleInfo(SF_FLT, 44100, CL_STEREO), 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = StreamEmptyAudio::Create(c.info, c.duration);
        EXPECT_EQ(stream->GetDuration(), c.duration);
        EXPECT_EQ(stream->GetFormatCodec()->GetSampleFormat(), c.info.format);
        EXPECT_EQ(stream->GetFormatCodec()->GetChannelLayout(), c.info.layout);
        std::vector<EngineTest::Block> blocks;
        const std::vector<double> samples = ReadSamples(*stream, &blocks);
        ASSERT_EQ(samples.size(), c.samples);
        EXPECT_EQ(EngineTest::Peak(samples), 0.0);
        for (std::size_t i = 1; i < blocks.size(); ++i)
            EXPECT_NEAR(blocks[i].time, blocks[i - 1].time + blocks[i - 1].duration, 1);
    }
}

TEST(StreamEmptyAudioTest, SeeksToTheSampleAtTheTime) {
    using namespace Korvel::Conf;
    const auto stream = StreamEmptyAudio::Create(sampleInfo(SF_S16, 48000, CL_MONO), 1000000);
    EXPECT_TRUE(SeekTo(*stream, 500000));
    EXPECT_EQ(stream->GetPosition(), 500000);
    std::vector<EngineTest::Block> blocks;
    EXPECT_EQ(ReadSamples(*stream, &blocks).size(), 24000u);
    EXPECT_EQ(blocks.front().time, 500000);
    EXPECT_THROW(StreamEmptyAudio::Create(sampleInfo(SF_S16, 0, CL_MONO), 1000), std::invalid_argument);
    EXPECT_THROW(StreamEmptyAudio::Create(sampleInfo(SF_S16, 48000, CL_MONO), -1), std::invalid_argument);
}

}  // namespace
