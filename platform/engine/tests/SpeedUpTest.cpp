#include "FilterChecks.h"
#include "SignalStream.h"
#include "Streams.h"

#include <engine/ICodecFactory.h>
#include <engine/IFilterFactory.h>
#include <engine/OpenSource.h>
#include <engine/ProcException.h>
#include <engine/SettingsFilterSpeedUp.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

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

// A beep of 40 ms at 1 kHz at the start of every second, 4 s of 48 kHz
// stereo, as WAV ("wav") or as AAC in MP4 ("aac"), decoded.
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> beeps(const std::string& kind) {
    std::string path = Korvel::Test::MakeWithFfmpeg(
        "speed_beeps.wav",
        {"-f", "lavfi", "-i",
         "aevalsrc=exprs=if(lt(mod(t\\,1)\\,0.04)\\,0.8*sin(2*PI*1000*t)\\,0):s=48000:c=stereo:d=4"});
    if (kind == "aac")
        path = Korvel::Test::MakeWithFfmpeg("speed_beeps.mp4", {"-i", path, "-c:a", "aac", "-b:a", "192k"});
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(
        Korvel::ClientAPI::OpenSource(Korvel::ioPath(path))->GetStream(0));
}

constexpr int BEEP_RATE = 48000;

// The first sample of each beep: the first above -21 dBFS after 100 ms or
// more below, or after the start.
std::vector<long long> beepStarts(const std::vector<double>& samples) {
    const double threshold = std::pow(10.0, -21 / 20.0);
    std::vector<long long> starts;
    long long quiet = BEEP_RATE;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) <= threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= BEEP_RATE / 10)
            starts.push_back(static_cast<long long>(i));
        quiet = 0;
    }
    return starts;
}

// Each beep start's distance in milliseconds from where beep `first + k`
// belongs, k / speed seconds after the source's start, counted from
// output sample `origin`.
std::string beepOffsets(const std::vector<long long>& starts, double speed, int first = 0, long long origin = 0) {
    std::string text;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        char offset[32];
        std::snprintf(offset, sizeof offset, "%s%+.1f", text.empty() ? "" : " ",
                      (origin + starts[k] - (first + static_cast<double>(k)) * BEEP_RATE / speed) * 1000.0 / BEEP_RATE);
        text += offset;
    }
    return text + " ms";
}

// Every beep start within 5 ms of its place.
void expectBeepsInPlace(const std::vector<long long>& starts, std::size_t count, double speed, int first = 0,
                        long long origin = 0) {
    SCOPED_TRACE("beep offsets " + beepOffsets(starts, speed, first, origin));
    ASSERT_EQ(starts.size(), count);
    for (std::size_t k = 0; k < starts.size(); ++k)
        EXPECT_NEAR(static_cast<double>(origin + starts[k]), (first + static_cast<double>(k)) * BEEP_RATE / speed,
                    BEEP_RATE * 0.005)
            << "beep " << first + k;
}

struct BeepCase {
    const char* source;
    double speed;
};

void PrintTo(const BeepCase& c, std::ostream* out) { *out << c.source << " at speed " << c.speed; }

class SpeedUpBeepTest : public testing::TestWithParam<BeepCase> {};

TEST_P(SpeedUpBeepTest, EveryBeepStartsInItsPlaceAndTheLengthIsExact) {
    const BeepCase& c = GetParam();
    const std::vector<double> source = ReadSamples(*beeps(c.source));
    expectBeepsInPlace(beepStarts(source), 4, 1.0);
    const auto stream = Filters().CreateFilter(beeps(c.source), speed(c.speed), DEFAULT);
    std::vector<EngineTest::Block> blocks;
    const std::vector<double> samples = ReadSamples(*stream, &blocks);
    expectBeepsInPlace(beepStarts(samples), 4, c.speed);
    EXPECT_EQ(static_cast<long long>(samples.size()), std::llround(source.size() / c.speed));
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front().time, 0);
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_NEAR(blocks[i].time, blocks[i - 1].time + blocks[i - 1].duration, 1) << "block " << i;
}

std::vector<BeepCase> beepCases() {
    std::vector<BeepCase> cases;
    for (const char* source : {"wav", "aac"})
        for (const double speed : {0.1, 0.35, 0.5, 0.75, 2.0, 3.0})
            cases.push_back({source, speed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedUpBeepTest, testing::ValuesIn(beepCases()),
                         [](const testing::TestParamInfo<BeepCase>& info) {
                             return info.param.source + std::string("_") +
                                    std::to_string(std::lround(info.param.speed * 100));
                         });

struct BeepSeek {
    double speed;
    // Output time of the seek, microseconds, and the first beep after it.
    long long target;
    int firstBeep;
};

TEST(SpeedUpTest, AudioBeepsAfterASeekStartInTheirPlaces) {
    // Seeks to quiet, and to 1, 5 and 30 ms before a beep.
    for (const BeepSeek& c : {BeepSeek{0.5, 3300000, 2}, BeepSeek{2.0, 700000, 2}, BeepSeek{0.35, 3000000, 2},
                              BeepSeek{0.5, 3998000, 2}, BeepSeek{0.35, 5700000, 2}, BeepSeek{0.1, 19700000, 2}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " from " + std::to_string(c.target));
        const auto stream = Filters().CreateFilter(beeps("wav"), speed(c.speed), DEFAULT);
        ASSERT_TRUE(SeekTo(*stream, c.target));
        std::vector<EngineTest::Block> blocks;
        const std::vector<double> samples = ReadSamples(*stream, &blocks);
        ASSERT_FALSE(blocks.empty());
        EXPECT_EQ(blocks.front().time, c.target);
        const long long origin = c.target * BEEP_RATE / 1000000;
        expectBeepsInPlace(beepStarts(samples), 4 - c.firstBeep, c.speed, c.firstBeep, origin);
        const long long sourceLeft = 4 * BEEP_RATE - std::llround(c.target * c.speed * BEEP_RATE / 1000000);
        EXPECT_EQ(static_cast<long long>(samples.size()), std::llround(sourceLeft / c.speed));
    }
}

// atempo fails on a block of fewer samples than half its factor.
TEST(SpeedUpTest, AudioTakesBlocksOfAnySize) {
    Korvel::Conf::SampleInfo info;
    info.Init(Korvel::Conf::SF_S16, BEEP_RATE, Korvel::Conf::CL_STEREO);
    const auto tone = [](int, long long i) { return 0.5 * std::sin(2 * M_PI * 440 * i / BEEP_RATE); };
    for (const double factor : {3.0, 0.5}) {
        SCOPED_TRACE(factor);
        const auto source = EngineTest::SignalStream(info, 100000, tone, 1);
        const auto stream = Filters().CreateFilter(source, speed(factor), DEFAULT);
        EXPECT_EQ(static_cast<long long>(ReadSamples(*stream).size()), std::llround(4800 / factor));
    }
}

// A quiet tone, as of music, with a click every 300 ms: every click in
// its place, and the tone as loud in the 50 ms before each click as
// elsewhere, without a gap where the run before the click ends.
TEST(SpeedUpTest, AudioOfAToneWithClicksKeepsTheToneUpToEveryClick) {
    constexpr long long period = BEEP_RATE * 3 / 10;
    const auto toneWithClicks = [](int, long long i) {
        const double tone = 0.05 * std::sin(2 * M_PI * 440 * i / BEEP_RATE);
        return i % period < 480 ? tone + 0.6 * std::sin(2 * M_PI * 2000 * i / BEEP_RATE) : tone;
    };
    Korvel::Conf::SampleInfo info;
    info.Init(Korvel::Conf::SF_FLTP, BEEP_RATE, Korvel::Conf::CL_STEREO);
    const double toneRms = 0.05 / std::sqrt(2.0);
    for (const double factor : {0.1, 0.35, 0.5, 2.0}) {
        SCOPED_TRACE(factor);
        const auto source = EngineTest::SignalStream(info, 1500000, toneWithClicks, 1024);
        const auto stream = Filters().CreateFilter(source, speed(factor), DEFAULT);
        const std::vector<double> samples = ReadSamples(*stream);
        EXPECT_EQ(static_cast<long long>(samples.size()), std::llround(5 * period / factor));
        const std::vector<long long> clicks = beepStarts(samples);
        SCOPED_TRACE("click offsets " + beepOffsets(clicks, factor * 1000 / 300));
        ASSERT_EQ(clicks.size(), 5u);
        for (std::size_t k = 0; k < clicks.size(); ++k) {
            const long long place = std::llround(k * period / factor);
            EXPECT_NEAR(clicks[k], place, BEEP_RATE * 0.005) << "click " << k;
            for (long long from = place - BEEP_RATE / 20; k > 0 && from < place; from += BEEP_RATE / 200) {
                const std::vector<double> before(samples.begin() + from, samples.begin() + from + BEEP_RATE / 200);
                EXPECT_GT(EngineTest::Rms(before), toneRms * 0.6) << "5 ms from " << from << " before click " << k;
            }
        }
    }
}

}  // namespace
