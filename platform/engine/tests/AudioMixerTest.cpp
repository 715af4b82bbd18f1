#include "FilterChecks.h"
#include "SignalStream.h"

#include <engine/IFilterFactory.h>
#include <engine/Settings.h>
#include <engine/StreamBase.h>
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
using EngineTest::Block;
using EngineTest::Filters;
using EngineTest::LevelStream;
using EngineTest::ReadChannels;
using EngineTest::SeekTo;
using EngineTest::SignalStream;
using Korvel::Proc::IFilterAudioMixer;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::ImplNames::DEFAULT;
using StreamPtr = boost::intrusive_ptr<IStreamAudio>;

SampleInfo info(int format, int rate, int layout) {
    SampleInfo result;
    result.Init(format, rate, layout);
    return result;
}

boost::intrusive_ptr<IFilterAudioMixer> mixer() {
    auto made = Filters().CreateAudioMixer(DEFAULT);
    EXPECT_TRUE(made);
    return made;
}

// Output blocks follow each other from `start`, end on multiples of 1024
// samples except the last, and add up to `samples`.
void expectAligned(const std::vector<Block>& blocks, long long start, int rate, long long samples) {
    long long sample = start * rate / 1000000;
    long long count = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(blocks[i].time, av_rescale(sample, 1000000, rate)) << "block " << i;
        sample += blocks[i].samples;
        count += blocks[i].samples;
        if (i + 1 < blocks.size()) {
            ASSERT_EQ(sample % 1024, 0) << "block " << i;
        }
    }
    EXPECT_EQ(count, samples);
}

TEST(AudioMixerTest, SumsInputsAtTheirLevelsWithinTheFormatsRange) {
    struct Input {
        double value;
        int level;
    };
    const double s16Max = 32767.0 / 32768.0;
    const struct {
        const char* name;
        std::vector<Input> inputs;
        double s16;
        double real;
    } cases[] = {{"two at full level", {{0.25, 100}, {0.125, 100}}, 0.375, 0.375},
                 {"half level", {{0.5, 50}, {0.2, 100}}, 0.45, 0.45},
                 {"silenced", {{0.5, 0}, {-0.25, 100}}, -0.25, -0.25},
                 {"raised", {{0.3, 200}}, 0.6, 0.6},
                 {"clipped above", {{0.8, 100}, {0.7, 100}}, s16Max, 1.0},
                 {"clipped below", {{-0.8, 100}, {-0.7, 100}}, -1.0, -1.0},
                 {"three cancel", {{0.5, 100}, {-0.25, 100}, {-0.25, 100}}, 0.0, 0.0}};
    for (const int format : {SF_S16, SF_FLT, SF_FLTP, SF_S16P}) {
        const bool real = format == SF_FLT || format == SF_FLTP;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format));
            const auto mix = mixer();
            for (const Input& input : c.inputs)
                mix->AddInput(LevelStream(info(format, 44100, CL_STEREO), 100000, input.value), input.level);
            EXPECT_EQ(mix->GetDuration(), 100000);
            std::vector<Block> blocks;
            const auto channels = ReadChannels(*mix, &blocks);
            ASSERT_EQ(channels.size(), 2u);
            expectAligned(blocks, 0, 44100, 4410);
            for (const auto& channel : channels)
                for (const double value : channel)
                    ASSERT_NEAR(value, real ? c.real : c.s16, 2.0 / 32768);
        }
    }
}

TEST(AudioMixerTest, LastsAsLongAsTheLongestInputAndFillsShorterOnesWithSilence) {
    const SampleInfo format = info(SF_S16, 44100, CL_STEREO);
    const auto mix = mixer();
    mix->AddInput(LevelStream(format, 1000000, 0.25), 100);
    mix->AddInput(LevelStream(format, 500000, 0.25, 777), 100);
    EXPECT_EQ(mix->GetDuration(), 1000000);
    std::vector<Block> blocks;
    const std::vector<double> left = ReadChannels(*mix, &blocks)[0];
    expectAligned(blocks, 0, 44100, 44100);
    ASSERT_EQ(left.size(), 44100u);
    EXPECT_NEAR(left[22049], 0.5, 1e-4);
    EXPECT_NEAR(left[22050], 0.25, 1e-4);
    EXPECT_NEAR(left.back(), 0.25, 1e-4);
    EXPECT_EQ(mix->GetPosition(), 1000000);
    EXPECT_FALSE(mix->Read());
}

TEST(AudioMixerTest, ConvertsInputsOfOtherRatesAndLayoutsToTheFirstInputs) {
    const auto mix = mixer();
    mix->AddInput(LevelStream(info(SF_S16, 44100, CL_STEREO), 2000000, 0.0, 4410), 100);
    const double pi = std::acos(-1.0);
    mix->AddInput(SignalStream(info(SF_FLTP, 48000, CL_MONO), 2000000,
                               [pi](int, long long i) { return 0.5 * std::sin(2 * pi * 440.0 * i / 48000); }, 1152),
                  100);
    const auto format = mix->GetFormatCodec();
    ASSERT_TRUE(format);
    EXPECT_EQ(Korvel::FF::SampleInfoOf(*format).sampleRate, 44100);
    std::vector<Block> blocks;
    const auto channels = ReadChannels(*mix, &blocks);
    expectAligned(blocks, 0, 44100, 88200);
    ASSERT_EQ(channels.size(), 2u);
    for (const auto& channel : channels) {
        EXPECT_NEAR(EngineTest::ToneFrequency(channel, 44100), 440.0, 0.5);
        EXPECT_NEAR(EngineTest::Peak(channel), 0.5, 0.02);
    }
}

// The sample number, in steps of 1/32768, wrapping every 16384 samples.
double ramp(int, long long i) { return static_cast<double>(i % 16384) / 32768; }

TEST(AudioMixerTest, SeeksEveryInputToTheSampleAtTheTime) {
    const SampleInfo format = info(SF_S16, 44100, CL_MONO);
    const auto mix = mixer();
    mix->AddInput(SignalStream(format, 3000000, ramp, 1000), 100);
    mix->AddInput(LevelStream(format, 2000000, 0.0, 333), 100);
    const struct {
        long long time;
        long long sample;
    } cases[] = {{500000, 22050}, {1234567, 54444}, {0, 0}, {2999990, 132299}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seek to " + std::to_string(c.time));
        EXPECT_TRUE(SeekTo(*mix, c.time));
        EXPECT_EQ(mix->GetPosition(), av_rescale(c.sample, 1000000, 44100));
        std::vector<Block> blocks;
        const std::vector<double> samples = ReadChannels(*mix, &blocks)[0];
        expectAligned(blocks, c.time, 44100, 132300 - c.sample);
        ASSERT_FALSE(samples.empty());
        for (std::size_t i = 0; i < samples.size(); i += 997)
            ASSERT_NEAR(samples[i], ramp(0, c.sample + static_cast<long long>(i)), 0.5 / 32768) << "sample " << i;
    }
    SeekTo(*mix, 3500000);
    EXPECT_EQ(mix->GetPosition(), 3000000);
    EXPECT_FALSE(mix->Read());
}

TEST(AudioMixerTest, RemovedInputsStopAndTheNextDescribesTheOutput) {
    const auto mix = mixer();
    const StreamPtr first = LevelStream(info(SF_S16, 44100, CL_STEREO), 1000000, 0.25);
    const StreamPtr second = LevelStream(info(SF_FLT, 48000, CL_STEREO), 2000000, 0.5);
    mix->AddInput(first, 100);
    mix->AddInput(second, 100);
    EXPECT_EQ(mix->GetDuration(), 2000000);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(mix->Read());
    mix->RemoveInput(LevelStream(info(SF_S16, 44100, CL_STEREO), 1000000, 0.25));  // not an input
    mix->RemoveInput(first);
    EXPECT_EQ(mix->GetDuration(), 2000000);
    EXPECT_EQ(Korvel::FF::SampleInfoOf(*mix->GetFormatCodec()).sampleRate, 48000);
    std::vector<Block> blocks;
    const std::vector<double> left = ReadChannels(*mix, &blocks)[0];
    // Goes on at the time reached, now at 48 kHz, with the second input only.
    ASSERT_FALSE(blocks.empty());
    EXPECT_NEAR(blocks.front().time, av_rescale(10240, 1000000, 44100), 21);
    EXPECT_EQ(EngineTest::Peak(left), 0.5);
    EXPECT_EQ(EngineTest::Rms(left), 0.5);
    mix->RemoveInput(second);
    EXPECT_EQ(mix->GetDuration(), 0);
    EXPECT_FALSE(mix->GetFormatCodec());
    EXPECT_FALSE(mix->Read());
}

// An input whose stream can be swapped for another, as a map's output
// changes with its sample description.
class Swappable final : public Korvel::Proc::StreamBase<IStreamAudio> {
public:
    explicit Swappable(StreamPtr stream) : stream_(std::move(stream)) {}
    void Swap(StreamPtr stream) { stream_ = std::move(stream); }

    long long GetDuration() const override { return stream_->GetDuration(); }
    long long GetPosition() override { return stream_->GetPosition(); }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream> observer) override {
        stream_->RequestSeek(time, std::move(observer));
    }
    void DoSeek() override { stream_->DoSeek(); }
    bool GetSeekResult() override { return stream_->GetSeekResult(); }
    void ReleaseInternalData() override { stream_->ReleaseInternalData(); }
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override { return stream_->Read(); }
    boost::intrusive_ptr<const IFormatCodecAudio> GetFormatCodec() const override { return stream_->GetFormatCodec(); }

private:
    StreamPtr stream_;
};

TEST(AudioMixerTest, RefreshTakesTheNewDescriptionAndGoesOnFromThePosition) {
    const auto mix = mixer();
    const boost::intrusive_ptr<Swappable> input = new Swappable(SignalStream(info(SF_S16, 44100, CL_STEREO), 2000000, ramp));
    mix->AddInput(input, 100);
    mix->AddInput(LevelStream(info(SF_S16, 22050, CL_MONO), 2000000, 0.0), 100);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(mix->Read());
    const long long reached = mix->GetPosition();
    EXPECT_EQ(reached, av_rescale(20480, 1000000, 44100));

    input->Swap(SignalStream(info(SF_S16, 48000, CL_MONO), 2000000, ramp));
    mix->Refresh();
    EXPECT_EQ(Korvel::FF::SampleInfoOf(*mix->GetFormatCodec()).sampleRate, 48000);
    EXPECT_EQ(Korvel::FF::SampleInfoOf(*mix->GetFormatCodec()).layout, CL_MONO);
    std::vector<Block> blocks;
    const std::vector<double> samples = ReadChannels(*mix, &blocks)[0];
    ASSERT_FALSE(blocks.empty());
    const long long first = reached * 48000 / 1000000;
    expectAligned(blocks, reached, 48000, 96000 - first);
    EXPECT_NEAR(samples.front(), ramp(0, first), 0.5 / 32768);
}

TEST(AudioMixerTest, WithoutInputsIsEmptyAndRefusesBadInputs) {
    const auto mix = mixer();
    EXPECT_EQ(mix->GetDuration(), 0);
    EXPECT_FALSE(mix->GetFormatCodec());
    EXPECT_FALSE(mix->Read());
    EXPECT_THROW(mix->AddInput(nullptr, 100), std::invalid_argument);
    EXPECT_THROW(mix->AddInput(LevelStream(info(SF_S16, 44100, CL_MONO), 1000, 0), -1), std::invalid_argument);
    // An input added twice keeps its place and takes the new level.
    const StreamPtr input = LevelStream(info(SF_S16, 44100, CL_MONO), 100000, 0.5);
    mix->AddInput(input, 100);
    mix->AddInput(input, 50);
    const std::vector<double> samples = ReadChannels(*mix)[0];
    ASSERT_EQ(samples.size(), 4410u);
    EXPECT_NEAR(samples.front(), 0.25, 1e-4);
}

}  // namespace
