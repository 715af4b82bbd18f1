#include "FilterChecks.h"
#include "Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/SettingsFilterAudioVolume.h>

#include <gtest/gtest.h>

namespace {

using EngineTest::AudioDecoder;
using EngineTest::Filters;
using EngineTest::Peak;
using EngineTest::ReadSamples;
using EngineTest::Rms;
using EngineTest::SeekTo;
using Korvel::Proc::ImplNames::DEFAULT;

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> volumized(const char* fixture, int stream, double volume,
                                                           bool normalize) {
    Korvel::Proc::SettingsFilterAudioVolume settings;
    settings.volume = volume;
    settings.normalize = normalize;
    return Filters().CreateFilter(AudioDecoder(fixture, stream), settings, DEFAULT);
}

struct VolumeCase {
    const char* name;
    const char* fixture;
    int stream;
    double volume;
    bool normalize;
    // Expected peak after the filter, or below 0 to compare the RMS with
    // the source's scaled by the volume.
    double peak;
};

TEST(AudioVolumeTest, ScalesNormalisesAndLimits) {
    const VolumeCase cases[] = {
        {"half, packed 16-bit", "tone.wav", 0, 0.5, false, -1},
        {"double, packed 16-bit", "tone.wav", 0, 2.0, false, -1},
        {"half, planar float", "h264_aac.mp4", 1, 0.5, false, -1},
        {"normalised", "tone.wav", 0, 1.0, true, 1.0},
        {"normalised to half", "tone.wav", 0, 0.5, true, 0.5},
        {"normalised planar float", "h264_aac.mp4", 1, 1.0, true, 1.0},
        {"limited to full scale", "tone.wav", 0, 16.0, false, 1.0},
        {"limited float", "h264_aac.mp4", 1, 16.0, false, 1.0},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> source = ReadSamples(*AudioDecoder(c.fixture, c.stream));
        // Well below full scale, so that scaling up is seen.
        ASSERT_GT(Peak(source), 0.05);
        ASSERT_LT(Peak(source), 0.2);
        const auto stream = volumized(c.fixture, c.stream, c.volume, c.normalize);
        const std::vector<double> samples = ReadSamples(*stream);
        ASSERT_EQ(samples.size(), source.size());
        if (c.peak < 0)
            EXPECT_NEAR(Rms(samples), Rms(source) * c.volume, Rms(source) * c.volume * 0.005);
        else
            EXPECT_NEAR(Peak(samples), c.peak, 0.002);
    }
}

TEST(AudioVolumeTest, NormalisingReadsFromTheSeekTarget) {
    const std::vector<double> source = ReadSamples(*AudioDecoder("tone.wav", 0));
    const auto stream = volumized("tone.wav", 0, 1.0, true);
    EXPECT_TRUE(SeekTo(*stream, 500000));
    std::vector<EngineTest::Block> blocks;
    const std::vector<double> samples = ReadSamples(*stream, &blocks);
    ASSERT_FALSE(blocks.empty());
    EXPECT_LE(blocks.front().time, 500000);
    EXPECT_GT(blocks.front().time + blocks.front().duration, 500000);
    EXPECT_NEAR(Peak(samples), 1.0, 0.002);
    // Gain and samples are those of the source from the block on.
    const std::size_t first = source.size() - samples.size();
    EXPECT_NEAR(samples[100] / source[first + 100], 1 / Peak(source), 0.01);
}

}  // namespace
