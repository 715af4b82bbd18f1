#include "FilterChecks.h"
#include "Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/ProcException.h>
#include <engine/SettingsFilterSpeedUp.h>
#include <engine/core/Property.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using EngineTest::AudioDecoder;
using EngineTest::Filters;
using EngineTest::Picture;
using EngineTest::ReadPictures;
using EngineTest::ReadSamples;
using EngineTest::SeekTo;
using EngineTest::VideoDecoder;
using Korvel::Proc::ImplNames::DEFAULT;

Korvel::Proc::SettingsFilterSpeedUp speed(double factor) {
    Korvel::Proc::SettingsFilterSpeedUp settings;
    settings.SetSpeedUp(factor);
    return settings;
}

TEST(SpeedUpTest, VideoKeepsEveryFrameAtScaledTimes) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    for (const double factor : {2.0, 0.5, 3.0}) {
        SCOPED_TRACE(factor);
        const auto stream = Filters().CreateFilter(VideoDecoder("h264_aac.mp4"), speed(factor), DEFAULT);
        EXPECT_EQ(stream->GetDuration(), std::llround(2000000 / factor));
        const Korvel::Core::Ratio fps =
            stream->GetFormatCodec()->GetProperties()[Korvel::Conf::IFormatCodecVideo::TAG_FPS].GetRatio();
        EXPECT_DOUBLE_EQ(static_cast<double>(fps.num) / fps.den, 25 * factor);
        const std::vector<Picture> frames = ReadPictures(*stream);
        ASSERT_EQ(frames.size(), source.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].time, std::llround(source[i].time / factor)) << "frame " << i;
            EXPECT_EQ(frames[i].hash, source[i].hash) << "frame " << i;
            if (i > 0) {
                EXPECT_EQ(frames[i - 1].time + frames[i - 1].duration, frames[i].time) << "frame " << i;
            }
        }
        EXPECT_EQ(frames.back().time + frames.back().duration, stream->GetDuration());
    }
}

TEST(SpeedUpTest, VideoSeekFindsTheSourceFrameAtTheScaledTime) {
    const auto stream = Filters().CreateFilter(VideoDecoder("h264_aac.mp4"), speed(2.0), DEFAULT);
    // Output 500 ms is source 1 s; output 510 ms is source 1.02 s, in the
    // frame of source 1 s, which starts at output 500 ms.
    for (const auto& [target, time] : {std::pair{500000LL, 500000LL}, {510000LL, 500000LL}, {0LL, 0LL}}) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(SeekTo(*stream, target));
        const auto frame = stream->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), time);
        EXPECT_EQ(stream->GetPosition(), time + 20000);
    }
}

TEST(SpeedUpTest, AudioChangesDurationButKeepsThePitch) {
    const std::vector<double> source = ReadSamples(*AudioDecoder("tone.wav", 0));
    ASSERT_EQ(source.size(), 48000u);
    const double pitch = EngineTest::ToneFrequency(source, 48000);
    ASSERT_NEAR(pitch, 440, 1);
    for (const double factor : {2.0, 0.5, 0.25, 1.5}) {
        SCOPED_TRACE(factor);
        const auto stream = Filters().CreateFilter(AudioDecoder("tone.wav", 0), speed(factor), DEFAULT);
        EXPECT_EQ(stream->GetDuration(), std::llround(1000000 / factor));
        std::vector<EngineTest::Block> blocks;
        const std::vector<double> samples = ReadSamples(*stream, &blocks);
        EXPECT_NEAR(static_cast<double>(samples.size()), 48000 / factor, 48000 / factor * 0.02);
        EXPECT_NEAR(EngineTest::ToneFrequency(samples, 48000), pitch, pitch * 0.01);
        // The level stays that of the tone.
        EXPECT_NEAR(EngineTest::Rms(samples), EngineTest::Rms(source), EngineTest::Rms(source) * 0.1);
        ASSERT_FALSE(blocks.empty());
        EXPECT_EQ(blocks.front().time, 0);
        for (std::size_t i = 1; i < blocks.size(); ++i)
            EXPECT_NEAR(blocks[i].time, blocks[i - 1].time + blocks[i - 1].duration, 1) << "block " << i;
    }
}

TEST(SpeedUpTest, AudioSeekStartsAtTheTarget) {
    const auto stream = Filters().CreateFilter(AudioDecoder("tone.wav", 0), speed(2.0), DEFAULT);
    EXPECT_TRUE(SeekTo(*stream, 250000));
    EXPECT_EQ(stream->GetPosition(), 250000);
    std::vector<EngineTest::Block> blocks;
    const std::vector<double> samples = ReadSamples(*stream, &blocks);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front().time, 250000);
    // The rest of the half-second output: a quarter of a second.
    EXPECT_NEAR(static_cast<double>(samples.size()), 12000, 12000 * 0.03);
}

TEST(SpeedUpTest, FactorOneKeepsTheStreamAndBadFactorsFail) {
    const auto source = AudioDecoder("tone.wav", 0);
    EXPECT_EQ(Filters().CreateFilter(source, speed(1.0), DEFAULT), source);
    for (const double factor : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(factor);
        EXPECT_THROW(Filters().CreateFilter(source, speed(factor), DEFAULT), Korvel::Proc::FilterException);
        EXPECT_THROW(Filters().CreateFilter(VideoDecoder("mjpeg.avi"), speed(factor), DEFAULT),
                     Korvel::Proc::FilterException);
    }
    EXPECT_DOUBLE_EQ(Korvel::Proc::SettingsFilterSpeedUp().GetSpeedUp(), 1.0);
}

}  // namespace
