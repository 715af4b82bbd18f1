#include "FilterChecks.h"

#include <engine/IDataAudio.h>
#include <engine/filters/AudioConverter.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/mathematics.h>
}

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Korvel::Conf;
using EngineTest::AppendChannels;
using EngineTest::MakeBlock;
using Korvel::FF::AudioConverter;
using Korvel::Proc::IDataAudio;
using BlockPtr = boost::intrusive_ptr<IDataAudio>;

SampleInfo info(int format, int rate, int layout) {
    SampleInfo result;
    result.Init(format, rate, layout);
    return result;
}

const double pi = std::acos(-1.0);

// A 440 Hz tone at half scale on every channel.
double tone(int, long long sample, int rate) { return 0.5 * std::sin(2 * pi * 440.0 * sample / rate); }

// Block sizes that divide nothing evenly.
const std::vector<int> irregular = {1, 17, 480, 1024, 333, 4096, 7, 2000, 999};

// Feeds `total` samples of a tone in blocks of the irregular sizes, timed
// from `start`.
template <class F>
void feedTone(const SampleInfo& in, long long total, F&& consume, long long start = 0) {
    long long sample = 0;
    for (std::size_t i = 0; sample < total; ++i) {
        const int count = static_cast<int>(std::min<long long>(irregular[i % irregular.size()], total - sample));
        const BlockPtr block = MakeBlock(in, count, [&](int c, long long s) { return tone(c, s, in.sampleRate); }, sample);
        block->SetTime(start + av_rescale(sample, 1000000, in.sampleRate));
        consume(block);
        sample += count;
    }
}

struct Output {
    std::vector<EngineTest::Block> blocks;
    std::vector<std::vector<double>> channels;

    void Add(const BlockPtr& block) {
        if (!block)
            return;
        blocks.push_back({block->GetTime(), block->GetDuration(), block->GetSampleCount()});
        AppendChannels(*block, channels);
    }
    long long Samples() const { return channels.empty() ? 0 : static_cast<long long>(channels[0].size()); }
};

// Blocks follow each other from `start`, each timed by the samples before
// it, within `slack` microseconds.
void expectTimedFrom(const Output& run, long long start, int rate, long long slack = 0) {
    long long samples = 0;
    for (const auto& block : run.blocks) {
        ASSERT_NEAR(block.time, start + av_rescale(samples, 1000000, rate), slack) << "after " << samples << " samples";
        samples += block.samples;
        ASSERT_NEAR(block.time + block.duration, start + av_rescale(samples, 1000000, rate), slack);
    }
}

TEST(AudioConverterTest, ResamplesIrregularBlocksToExactCountsAndTimes) {
    const SampleInfo in = info(SF_FLTP, 48000, CL_STEREO);
    const SampleInfo out = info(SF_S16, 44100, CL_STEREO);
    const struct {
        const char* name;
        long long samples;
        long long start;
    } cases[] = {{"three seconds and a bit", 3 * 48000 + 123, 0},
                 {"from a later start", 48000 + 1, 2500000},
                 {"one sample", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long long expected = (c.samples * 44100 + 24000) / 48000;
        // Block by block.
        AudioConverter converter(out);
        converter.Reset(c.start);
        Output converted;
        feedTone(in, c.samples, [&](const BlockPtr& block) { converted.Add(converter.Convert(block)); });
        converted.Add(converter.Flush());
        EXPECT_EQ(converted.Samples(), expected);
        expectTimedFrom(converted, c.start, 44100);
        for (const auto& block : converted.blocks)
            EXPECT_GT(block.samples, 0);
        // Through the queue, in blocks of exactly 441 samples.
        AudioConverter queue(out);
        queue.Reset(c.start);
        Output taken;
        feedTone(in, c.samples, [&](const BlockPtr& block) {
            queue.Push(block);
            while (queue.Queued() >= 441)
                taken.Add(queue.Take(441));
        });
        queue.Drain();
        while (const BlockPtr block = queue.Take(441))
            taken.Add(block);
        EXPECT_EQ(queue.Queued(), 0);
        EXPECT_FALSE(queue.Take(441));
        EXPECT_EQ(taken.Samples(), expected);
        expectTimedFrom(taken, c.start, 44100);
        for (std::size_t i = 0; i + 1 < taken.blocks.size(); ++i)
            ASSERT_EQ(taken.blocks[i].samples, 441);
        // Both ways give the same samples.
        EXPECT_EQ(taken.channels, converted.channels);
    }
}

TEST(AudioConverterTest, ToneKeepsItsPitchAcrossRates) {
    const struct {
        const char* name;
        SampleInfo in;
        SampleInfo out;
    } cases[] = {{"48 kHz planar float to 44.1 kHz 16-bit", info(SF_FLTP, 48000, CL_STEREO), info(SF_S16, 44100, CL_STEREO)},
                 {"22.05 kHz mono to 48 kHz stereo float", info(SF_S16, 22050, CL_MONO), info(SF_FLT, 48000, CL_STEREO)},
                 {"44.1 kHz 16-bit to 8 kHz planar", info(SF_S16, 44100, CL_STEREO), info(SF_S16P, 8000, CL_STEREO)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioConverter converter(c.out);
        Output run;
        feedTone(c.in, 2 * c.in.sampleRate, [&](const BlockPtr& block) { run.Add(converter.Convert(block)); });
        run.Add(converter.Flush());
        ASSERT_EQ(run.channels.size(), 2u);
        for (const auto& channel : run.channels) {
            EXPECT_NEAR(EngineTest::ToneFrequency(channel, c.out.sampleRate), 440.0, 0.5);
            EXPECT_NEAR(EngineTest::Peak(channel), 0.5, 0.02);
        }
    }
}

TEST(AudioConverterTest, ChangesLayoutsAtTheirLevels) {
    // The standard matrix, scaled to full scale: front left, centre and side
    // left share the left output, 1 : 1/sqrt(2) : 1/sqrt(2).
    const double downmix = 1 / (1 + std::sqrt(2.0));
    const double sideOrCentre = std::sqrt(0.5) * downmix;
    const struct {
        const char* name;
        SampleInfo in;
        std::vector<double> levels;
        SampleInfo out;
        std::vector<double> expected;
    } cases[] = {
        {"mono to stereo at full level", info(SF_S16, 48000, CL_MONO), {0.5}, info(SF_S16, 48000, CL_STEREO), {0.5, 0.5}},
        {"mono to planar float stereo", info(SF_FLT, 44100, CL_MONO), {-0.25}, info(SF_FLTP, 44100, CL_STEREO),
         {-0.25, -0.25}},
        {"stereo to mono averages", info(SF_FLT, 48000, CL_STEREO), {0.6, 0.2}, info(SF_FLT, 48000, CL_MONO), {0.4}},
        // 5.1: front left, front right, centre, low frequency, side left, side right.
        {"5.1 front left", info(SF_FLTP, 48000, CL_5POINT1), {0.8, 0, 0, 0, 0, 0}, info(SF_S16, 48000, CL_STEREO),
         {0.8 * downmix, 0}},
        {"5.1 centre", info(SF_FLTP, 48000, CL_5POINT1), {0, 0, 0.8, 0, 0, 0}, info(SF_FLT, 48000, CL_STEREO),
         {0.8 * sideOrCentre, 0.8 * sideOrCentre}},
        {"5.1 low frequency is dropped", info(SF_FLTP, 48000, CL_5POINT1), {0, 0, 0, 0.8, 0, 0},
         info(SF_FLT, 48000, CL_STEREO), {0, 0}},
        {"5.1 side right", info(SF_FLTP, 48000, CL_5POINT1), {0, 0, 0, 0, 0, 0.8}, info(SF_FLT, 48000, CL_STEREO),
         {0, 0.8 * sideOrCentre}},
        {"5.1 all at full scale stays in range", info(SF_FLTP, 48000, CL_5POINT1), {1, 1, 1, 1, 1, 1},
         info(SF_FLT, 48000, CL_STEREO), {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioConverter converter(c.out);
        const auto level = [&](int channel, long long) { return c.levels[channel]; };
        Output run;
        run.Add(converter.Convert(MakeBlock(c.in, 4800, level)));
        run.Add(converter.Flush());
        ASSERT_EQ(run.channels.size(), c.expected.size());
        EXPECT_EQ(run.Samples(), 4800);
        for (std::size_t channel = 0; channel < c.expected.size(); ++channel)
            for (const double value : run.channels[channel])
                ASSERT_NEAR(value, c.expected[channel], 1e-4) << "channel " << channel;
    }
}

TEST(AudioConverterTest, PassesBlocksAlreadyInTheTargetOnWithoutCopies) {
    const SampleInfo target = info(SF_S16, 44100, CL_STEREO);
    AudioConverter converter(target);
    const BlockPtr first = MakeBlock(target, 4410, [](int, long long) { return 0.25; });
    EXPECT_EQ(converter.Convert(first), first);
    EXPECT_EQ(converter.GetTime(), 100000);
    EXPECT_FALSE(converter.Flush());

    // Through the queue: the same object when the times agree, otherwise a
    // retimed block over the same samples.
    converter.Reset(0);
    converter.Push(first);
    EXPECT_EQ(converter.Take(4410), first);
    const BlockPtr second = MakeBlock(target, 4410, [](int, long long) { return -0.25; });
    converter.Push(second);
    const BlockPtr retimed = converter.Take(4410);
    ASSERT_TRUE(retimed);
    EXPECT_NE(retimed, second);
    EXPECT_EQ(retimed->GetData(0), second->GetData(0));
    EXPECT_EQ(retimed->GetTime(), 100000);
    EXPECT_EQ(second->GetTime(), 0);

    // Taking part of a block copies the samples asked for, in order.
    converter.Push(first);
    converter.Push(second);
    Output run;
    run.Add(converter.Take(3000));
    run.Add(converter.Take(3000));
    run.Add(converter.Take(3000));
    ASSERT_EQ(run.Samples(), 8820);
    EXPECT_EQ(run.channels[0][4409], 0.25);
    EXPECT_EQ(run.channels[0][4410], -0.25);
    EXPECT_EQ(run.blocks[2].samples, 2820);
}

TEST(AudioConverterTest, FollowsAChangeOfInputWithoutLosingSamples) {
    const SampleInfo target = info(SF_FLT, 44100, CL_STEREO);
    AudioConverter converter(target);
    Output run;
    // 0.5 s at 48 kHz, 0.5 s already in the target, 0.5 s at 32 kHz mono.
    const SampleInfo inputs[] = {info(SF_S16, 48000, CL_STEREO), target, info(SF_S16P, 32000, CL_MONO)};
    long long start = 0;
    for (const SampleInfo& in : inputs) {
        feedTone(in, in.sampleRate / 2, [&](const BlockPtr& block) { run.Add(converter.Convert(block)); }, start);
        start += 500000;
    }
    run.Add(converter.Flush());
    EXPECT_EQ(run.Samples(), 3 * 22050);
    // Blocks passed on keep their own times, rounded on their own.
    expectTimedFrom(run, 0, 44100, 1);
}

TEST(AudioConverterTest, ResetDropsWhatIsHeldAndRestartsTheClock) {
    const SampleInfo in = info(SF_FLTP, 48000, CL_STEREO);
    AudioConverter converter(info(SF_S16, 44100, CL_STEREO));
    feedTone(in, 10000, [&](const BlockPtr& block) { converter.Push(block); });
    EXPECT_GT(converter.Queued(), 0);
    converter.Reset(5000000);
    EXPECT_EQ(converter.Queued(), 0);
    EXPECT_EQ(converter.GetTime(), 5000000);
    Output run;
    feedTone(in, 48000, [&](const BlockPtr& block) { run.Add(converter.Convert(block)); });
    run.Add(converter.Flush());
    EXPECT_EQ(run.Samples(), 44100);
    expectTimedFrom(run, 5000000, 44100);

    // A new target restarts at the time reached.
    converter.SetTarget(info(SF_S16, 22050, CL_MONO));
    EXPECT_EQ(converter.GetTime(), 6000000);
    EXPECT_EQ(converter.GetTarget().sampleRate, 22050);
}

TEST(AudioConverterTest, RefusesTargetsItCannotMake) {
    const SampleInfo targets[] = {info(SF_S16, 0, CL_STEREO), info(SF_NONE, 44100, CL_STEREO),
                                  info(SF_S16, 44100, CL_UNKNOWN)};
    for (const SampleInfo& target : targets)
        EXPECT_THROW(AudioConverter{target}, std::invalid_argument);
}

}  // namespace
