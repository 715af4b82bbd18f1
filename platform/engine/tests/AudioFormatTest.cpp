#include "FilterChecks.h"
#include "SignalStream.h"
#include "Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/SettingsFilterAudioFormat.h>
#include <engine/filters/AudioConverter.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using EngineTest::Block;
using EngineTest::Filters;
using Korvel::Conf::SampleInfo;
using Korvel::Proc::ImplNames::DEFAULT;

SampleInfo info(int format, int rate, int layout) {
    SampleInfo i;
    i.Init(format, rate, layout);
    return i;
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> formatted(boost::intrusive_ptr<Korvel::Proc::IStreamAudio> input,
                                                           const SampleInfo& output) {
    return Filters().CreateFilter(input, Korvel::Proc::SettingsFilterAudioFormat(output), DEFAULT);
}

const SampleInfo PLAYER = info(Korvel::Conf::SF_S16, 48000, Korvel::Conf::CL_STEREO);

// Mono float at 44100 Hz, one second of a 441 Hz tone, to the player's
// 16-bit stereo at 48000 Hz: every block in the new description, the tone
// kept, the samples and times following the output rate.
TEST(AudioFormatTest, ConvertsEveryBlockAndKeepsTheSignal) {
    const auto input = EngineTest::SignalStream(
        info(Korvel::Conf::SF_FLTP, 44100, Korvel::Conf::CL_MONO), 1000000,
        [](int, long long i) { return 0.5 * std::sin(2 * M_PI * 441.0 * static_cast<double>(i) / 44100.0); });
    const auto stream = formatted(input, PLAYER);
    ASSERT_TRUE(stream);
    const SampleInfo described = Korvel::FF::SampleInfoOf(*stream->GetFormatCodec());
    EXPECT_EQ(described.format, PLAYER.format);
    EXPECT_EQ(described.sampleRate, 48000);
    EXPECT_EQ(described.layout, PLAYER.layout);

    std::vector<Block> blocks;
    const std::vector<double> samples = EngineTest::ReadSamples(*stream, &blocks);
    EXPECT_EQ(samples.size(), 48000u) << "one second at the output rate";
    EXPECT_NEAR(EngineTest::ToneFrequency(samples, 48000), 441.0, 1.0);
    long long next = 0;
    for (const Block& block : blocks) {
        EXPECT_EQ(block.time, next) << "blocks follow one another";
        next = block.time + block.duration;
    }
}

TEST(AudioFormatTest, ASeekRestartsTheOutputTimesAtTheTarget) {
    const auto input = EngineTest::LevelStream(info(Korvel::Conf::SF_S16, 44100, Korvel::Conf::CL_STEREO), 2000000, 0.25);
    const auto stream = formatted(input, PLAYER);
    ASSERT_TRUE(EngineTest::SeekTo(*stream, 1500000));
    std::vector<Block> blocks;
    const std::vector<double> samples = EngineTest::ReadSamples(*stream, &blocks);
    ASSERT_FALSE(blocks.empty());
    EXPECT_NEAR(static_cast<double>(blocks.front().time), 1500000.0, 100.0);
    EXPECT_NEAR(static_cast<double>(samples.size()), 24000.0, 50.0) << "half a second is left";
    EXPECT_NEAR(samples[samples.size() / 2], 0.25, 1e-3);
}

}  // namespace
