#include "FilterChecks.h"

#include <engine/IFilterFactory.h>
#include <engine/SettingsAudioGenerator.h>
#include <engine/core/Property.h>
#include <engine/filters/AudioConverter.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace Korvel::Conf;
using EngineTest::Block;
using EngineTest::Filters;
using Korvel::Proc::SettingsAudioGenerator;
using Korvel::Proc::ImplNames::DEFAULT;

TEST(AudioGeneratorTest, SilenceInBlocksOfTheSettingsLength) {
    const struct {
        const char* name;
        SettingsAudioGenerator settings;
        std::vector<int> blocks;
    } cases[] = {
        {"a tenth of a second at 44.1 kHz", {1000000, 4410, 0, 44100, SF_S16, CL_STEREO}, std::vector<int>(10, 4410)},
        {"a tenth of a second at 22.05 kHz", {1000000, 2205, 0, 22050, SF_FLTP, CL_MONO}, std::vector<int>(10, 2205)},
        {"duration not a whole number of blocks", {250000, 4800, 0, 48000, SF_S16P, CL_5POINT1}, {4800, 4800, 2400}},
        {"last sample starts just before the end", {100001, 2205, 0, 22050, SF_S16, CL_STEREO}, {2205, 1}},
        {"nothing", {0, 4410, 0, 44100, SF_S16, CL_STEREO}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = Filters().CreateAudioGenerator(c.settings, DEFAULT);
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->GetDuration(), c.settings.duration);
        const auto format = stream->GetFormatCodec();
        const SampleInfo info = Korvel::FF::SampleInfoOf(*format);
        EXPECT_EQ(info.sampleRate, c.settings.sampleRate);
        EXPECT_EQ(info.format, c.settings.sampleFormat);
        EXPECT_EQ(info.layout, c.settings.channelLayout);
        EXPECT_EQ(format->GetProperties()[IFormatCodecAudio::TAG_FRAME_SIZE].GetInt64(), c.settings.blockLength);
        std::vector<Block> blocks;
        const auto channels = EngineTest::ReadChannels(*stream, &blocks);
        std::vector<int> counts;
        long long samples = 0;
        for (const Block& block : blocks) {
            counts.push_back(block.samples);
            EXPECT_NEAR(block.time, samples * 1000000 / c.settings.sampleRate, 1);
            samples += block.samples;
        }
        EXPECT_EQ(counts, c.blocks);
        for (const auto& channel : channels)
            EXPECT_EQ(EngineTest::Peak(channel), 0.0);
        EXPECT_FALSE(stream->Read());
    }
}

TEST(AudioGeneratorTest, TimesRunFromTheStartTime) {
    const auto stream =
        Filters().CreateAudioGenerator(SettingsAudioGenerator(1000000, 4410, 2000000, 44100, SF_S16, CL_STEREO), DEFAULT);
    EXPECT_EQ(stream->Read()->GetTime(), 2000000);
    EXPECT_EQ(stream->GetPosition(), 2100000);
    EXPECT_TRUE(EngineTest::SeekTo(*stream, 2500000));
    EXPECT_EQ(stream->Read()->GetTime(), 2500000);
    EXPECT_TRUE(EngineTest::SeekTo(*stream, 0));
    EXPECT_EQ(stream->Read()->GetTime(), 2000000);
    EngineTest::SeekTo(*stream, 3000000);
    EXPECT_FALSE(stream->Read());
    EXPECT_EQ(stream->GetPosition(), 3000000);
}

TEST(AudioGeneratorTest, RefusesSettingsWithoutSamples) {
    const SettingsAudioGenerator bad[] = {{1000, 0, 0, 44100, SF_S16, CL_STEREO},
                                          {1000, 4410, 0, 0, SF_S16, CL_STEREO},
                                          {1000, 4410, 0, 44100, SF_S16, CL_UNKNOWN},
                                          {-1, 4410, 0, 44100, SF_S16, CL_STEREO}};
    for (const auto& settings : bad)
        EXPECT_THROW(Filters().CreateAudioGenerator(settings, DEFAULT), std::invalid_argument);
}

TEST(AudioGeneratorTest, SettingsCloneKeepsEveryField) {
    const SettingsAudioGenerator settings(1234, 2205, 77, 22050, SF_FLT, CL_MONO);
    const auto copy = settings.Clone();
    EXPECT_STREQ(copy->GetClassId(), SettingsAudioGenerator::CLASS_ID);
    const auto& same = dynamic_cast<const SettingsAudioGenerator&>(*copy);
    EXPECT_EQ(same.duration, 1234);
    EXPECT_EQ(same.blockLength, 2205);
    EXPECT_EQ(same.startTime, 77);
    EXPECT_EQ(same.sampleRate, 22050);
    EXPECT_EQ(same.sampleFormat, SF_FLT);
    EXPECT_EQ(same.channelLayout, CL_MONO);
}

}  // namespace
