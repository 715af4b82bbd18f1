#include "FilterChecks.h"
#include "SignalStream.h"
#include "Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/SettingsFilterDurationTrimmer.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/mathematics.h>
}

#include <string>
#include <vector>

namespace {

using namespace Korvel::Conf;
using EngineTest::Block;
using EngineTest::Filters;
using EngineTest::SeekTo;
using Korvel::Proc::SettingsFilterDurationTrimmer;
using Korvel::Proc::ImplNames::DEFAULT;

SampleInfo info(int format, int rate, int layout) {
    SampleInfo result;
    result.Init(format, rate, layout);
    return result;
}

// The stream made `extra` microseconds longer, as an export's outro does.
template <class S>
boost::intrusive_ptr<S> lengthened(const boost::intrusive_ptr<S>& stream, long long extra) {
    SettingsFilterDurationTrimmer settings;
    settings.SetDuration(stream->GetDuration() + extra);
    return Filters().CreateFilter(stream, settings, DEFAULT);
}

TEST(DurationTrimmerLengthenTest, AudioIsPaddedWithSilenceInTheSourcesDescription) {
    const struct {
        const char* name;
        SampleInfo info;
        long long duration;
    } cases[] = {{"10 s at 44.1 kHz stereo", info(SF_S16, 44100, CL_STEREO), 10000000},
                 {"10 s at 48 kHz planar float 5.1", info(SF_FLTP, 48000, CL_5POINT1), 10000000},
                 {"an odd length at 22.05 kHz mono", info(SF_S16, 22050, CL_MONO), 3333333}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = lengthened(EngineTest::LevelStream(c.info, c.duration, 0.5, 1000), 5000000);
        ASSERT_TRUE(stream);
        const long long duration = c.duration + 5000000;
        EXPECT_EQ(stream->GetDuration(), duration);
        std::vector<Block> blocks;
        long long samples = 0;
        long long loud = 0;
        bool silenceStarted = false;
        while (const auto block = stream->Read()) {
            ASSERT_EQ(block->GetSampleFormat(), c.info.format);
            ASSERT_EQ(block->GetSampleRate(), c.info.sampleRate);
            ASSERT_EQ(block->GetChannelLayout(), c.info.layout);
            ASSERT_EQ(block->GetTime(), av_rescale(samples, 1000000, c.info.sampleRate));
            std::vector<std::vector<double>> channels;
            EngineTest::AppendChannels(*block, channels);
            for (const double value : channels[0]) {
                if (value != 0) {
                    ASSERT_FALSE(silenceStarted) << "sound after silence at " << samples;
                    ++loud;
                } else {
                    silenceStarted = true;
                }
                ++samples;
            }
        }
        EXPECT_EQ(samples, av_rescale(duration, c.info.sampleRate, 1000000));
        EXPECT_EQ(loud, av_rescale_rnd(c.duration, c.info.sampleRate, 1000000, AV_ROUND_UP));
        EXPECT_EQ(stream->GetPosition(), duration);
    }
}

TEST(DurationTrimmerLengthenTest, DecodedAudioBecomesLonger) {
    const auto stream = lengthened(EngineTest::AudioDecoder("tone.wav", 0), 500000);
    EXPECT_EQ(stream->GetDuration(), 1500000);
    const std::vector<double> samples = EngineTest::ReadSamples(*stream);
    ASSERT_EQ(samples.size(), 72000u);
    EXPECT_GT(EngineTest::Peak({samples.begin(), samples.begin() + 48000}), 0.1);
    EXPECT_EQ(EngineTest::Peak({samples.begin() + 48000, samples.end()}), 0.0);
}

TEST(DurationTrimmerLengthenTest, AudioSeeksIntoTheSourceAndIntoTheSilence) {
    const SampleInfo format = info(SF_S16, 44100, CL_STEREO);
    const auto stream = lengthened(EngineTest::LevelStream(format, 10000000, 0.5, 4410), 5000000);
    const struct {
        long long time;
        double first;
    } cases[] = {{12000000, 0.0}, {5000000, 0.5}, {9990000, 0.5}, {10000000, 0.0}, {14999990, 0.0}, {0, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seek to " + std::to_string(c.time));
        EXPECT_TRUE(SeekTo(*stream, c.time));
        const long long sample = av_rescale_rnd(c.time, 44100, 1000000, AV_ROUND_DOWN);
        EXPECT_EQ(stream->GetPosition(), av_rescale(sample, 1000000, 44100));
        std::vector<Block> blocks;
        const std::vector<double> samples = EngineTest::ReadSamples(*stream, &blocks);
        ASSERT_FALSE(blocks.empty());
        EXPECT_EQ(blocks.front().time, av_rescale(sample, 1000000, 44100));
        EXPECT_NEAR(samples.front(), c.first, 1e-4);
        EXPECT_EQ(static_cast<long long>(samples.size()), 661500 - sample);
    }
    SeekTo(*stream, 15000000);
    EXPECT_FALSE(stream->Read());
    EXPECT_EQ(stream->GetPosition(), 15000000);
}

TEST(DurationTrimmerLengthenTest, VideoHoldsItsLastFrameAfterASeekIntoTheTail) {
    const auto source = EngineTest::VideoDecoder("h264_aac.mp4");
    const std::vector<EngineTest::Picture> pictures = EngineTest::ReadPictures(*source);
    ASSERT_EQ(pictures.size(), 50u);
    const auto stream = lengthened(EngineTest::VideoDecoder("h264_aac.mp4"), 3000000);
    EXPECT_EQ(stream->GetDuration(), 5000000);
    const struct {
        long long time;
        std::vector<long long> starts;
    } cases[] = {{3000000, {2000000}}, {1990000, {1960000, 2000000}}, {4999999, {2000000}}, {500000, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seek to " + std::to_string(c.time));
        EXPECT_TRUE(SeekTo(*stream, c.time));
        const std::vector<EngineTest::Picture> read = EngineTest::ReadPictures(*stream);
        ASSERT_FALSE(read.empty());
        if (c.starts.empty()) {
            EXPECT_EQ(read.size(), 50u - 12u + 1u);
            continue;
        }
        ASSERT_EQ(read.size(), c.starts.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].time, c.starts[i]);
            EXPECT_EQ(read[i].hash, pictures.back().hash);
        }
        EXPECT_EQ(read.back().time + read.back().duration, 5000000);
    }
    // The held frame is a frame of its own: the source's keeps its times.
    SeekTo(*stream, 1990000);
    const auto last = stream->Read();
    const auto held = stream->Read();
    ASSERT_TRUE(last && held);
    EXPECT_NE(last, held);
    EXPECT_EQ(last->GetDuration(), 40000);
    EXPECT_EQ(held->GetDuration(), 3000000);
    SeekTo(*stream, 5000000);
    EXPECT_FALSE(stream->Read());
}

}  // namespace
