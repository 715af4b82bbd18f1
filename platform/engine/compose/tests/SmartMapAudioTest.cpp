#include "PatternStreams.h"
#include "../../tests/FilterChecks.h"

#include <engine/ChannelLayout.h>
#include <engine/IFilterFactory.h>
#include <engine/SettingsFilterDurationTrimmer.h>
#include <engine/SampleFormats.h>
#include <engine/compose/ISmartMapAudio.h>
#include <engine/compose/SettingsEffectAudioCrossfade.h>
#include <engine/compose/SettingsEffectAudioMixer.h>
#include <engine/core/CoreManager.h>
#include <engine/filters/AudioConverter.h>
#include <engine/effects/IEffectFactory.h>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ComposeTest::PatternAudio;
using Korvel::Proc::IEffectAudio;
using Korvel::Proc::ISmartMapAudio;
using Korvel::Proc::TimeToProgress;
using Korvel::Proc::ImplNames::DEFAULT;

constexpr double PI = 3.14159265358979323846;

Korvel::Conf::SampleInfo s16(int rate, int layout = Korvel::Conf::CL_MONO) {
    Korvel::Conf::SampleInfo info;
    info.Init(Korvel::Conf::SF_S16, rate, layout);
    return info;
}

boost::intrusive_ptr<ISmartMapAudio> newMap(const Korvel::Conf::SampleInfo& info) {
    auto map = EngineTest::Filters().CreateSmartMapAudio(DEFAULT);
    map->SetSampleInfo(info);
    return map;
}

// Mono s16 of `samples` samples at `rate`, sample i being value(i).
boost::intrusive_ptr<PatternAudio> mono(int rate, long long samples, std::function<double(long long)> value,
                                        int block = 64) {
    return PatternAudio::Create(AV_SAMPLE_FMT_S16, 1, rate, samples, block,
                                [value](int, long long i) { return value(i); });
}

boost::intrusive_ptr<PatternAudio> constant(int rate, long long samples, double value) {
    return mono(rate, samples, [value](long long) { return value; });
}

boost::intrusive_ptr<IEffectAudio> audioEffect(const char* classId) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateAudioEffect(classId, DEFAULT);
    effect->SetTimeToProgress(TimeToProgress(0, 1000000, &TimeToProgress::Linear));
    return effect;
}

// A block's time, duration and sample count.
using Span = std::tuple<long long, long long, int>;

struct Read {
    std::vector<double> samples;  // channel 0, in the format's units
    std::vector<EngineTest::Block> blocks;
};

Read readAll(ISmartMapAudio& map) {
    Read read;
    while (auto block = map.Read()) {
        read.blocks.push_back({block->GetTime(), block->GetDuration(), block->GetSampleCount()});
        for (int i = 0; i < block->GetSampleCount(); ++i)
            read.samples.push_back(EffectTest::SampleAt(*block, 0, i));
    }
    return read;
}

// `count` copies of `value`.
std::vector<double> run(int count, double value) { return std::vector<double>(count, value); }

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SmartMapAudioTest, AnEmptyMapHasNoDurationAndNoBlocks) {
    auto map = newMap(s16(1000));
    EXPECT_EQ(map->GetDuration(), 0);
    EXPECT_FALSE(map->Read());
    ASSERT_TRUE(map->GetFormatCodec());
    EXPECT_EQ(map->GetFormatCodec()->GetSampleFormat(), Korvel::Conf::SF_S16);
}

TEST(SmartMapAudioTest, FillsGapsWithSilenceAndCutsBlocksAtLayerEdges) {
    auto map = newMap(s16(1000));
    auto a = map->AddStream(constant(1000, 50, 1000));
    auto b = map->AddStream(constant(1000, 30, 2000));
    b->SetPosition(70000);
    EXPECT_EQ(map->GetDuration(), 100000);
    const Read read = readAll(*map);
    EXPECT_EQ(read.samples, run(50, 1000) + run(20, 0) + run(30, 2000));
    ASSERT_EQ(read.blocks.size(), 3u);
    std::vector<Span> spans;
    for (const auto& block : read.blocks)
        spans.emplace_back(block.time, block.duration, block.samples);
    EXPECT_EQ(spans, (std::vector<Span>{{0, 50000, 50}, {50000, 20000, 20}, {70000, 30000, 30}}));
    EXPECT_EQ(map->GetPosition(), 100000);
}

TEST(SmartMapAudioTest, StartsALayerAtItsRoundedSampleWhateverItsPosition) {
    // 12345 µs at 44100 Hz is sample 544.41: the map reads the layer from a
    // time just before its position. A clip's stream is trimmed to its range.
    const auto ramp = [] { return mono(44100, 1000, [](long long i) { return double(i + 1); }); };
    const std::vector<std::pair<const char*, boost::intrusive_ptr<Korvel::Proc::IStreamAudio>>> layers{
        {"the stream", ramp()},
        {"the stream trimmed", EngineTest::Filters().CreateFilter(boost::intrusive_ptr<Korvel::Proc::IStreamAudio>(ramp()),
                                                                  Korvel::Proc::SettingsFilterDurationTrimmer(1000 * 1000000LL / 44100),
                                                                  DEFAULT)}};
    for (const auto& [name, stream] : layers) {
        SCOPED_TRACE(name);
        auto map = newMap(s16(44100));
        auto base = map->AddStream(constant(44100, 1000, 0));
        auto layer = map->AddStream(stream);
        layer->SetPosition(12345);
        const Read read = readAll(*map);
        ASSERT_EQ(read.samples.size(), 1544u);
        EXPECT_EQ(read.samples[543], 0);
        EXPECT_EQ(read.samples[544], 1);
        EXPECT_EQ(read.samples[1543], 1000);
        long long expected = 0;
        for (const auto& block : read.blocks) {
            EXPECT_EQ(block.time, std::llround(expected * 1e6 / 44100));
            expected += block.samples;
        }
    }
}

TEST(SmartMapAudioTest, GivesOnlyTheTopmostLayerWithoutAnEffect) {
    auto map = newMap(s16(1000));
    auto upper = map->AddStream(constant(1000, 40, 300));
    auto lower = map->AddStream(constant(1000, 80, 100));
    upper->SetZOrder(2);
    upper->SetPosition(20000);
    EXPECT_EQ(readAll(*map).samples, run(20, 100) + run(40, 300) + run(20, 100));
}

TEST(SmartMapAudioTest, MixesOnlyWhereTheMixerIsMapped) {
    const int rate = 8000;
    auto toneA = [](long long i) { return std::round(8000 * std::sin(2 * PI * 440 * i / rate)); };
    auto toneB = [](long long i) { return std::round(6000 * std::sin(2 * PI * 660 * i / rate)); };
    auto map = newMap(s16(rate));
    auto a = map->AddStream(mono(rate, 800, toneA));
    auto b = map->AddStream(mono(rate, 800, toneB));
    auto mixer = map->AddEffect(audioEffect(Korvel::Proc::SettingsEffectAudioMixer::CLASS_ID), 25000, 75000);
    const Read read = readAll(*map);
    ASSERT_EQ(read.samples.size(), 800u);
    for (long long i = 0; i < 800; ++i) {
        const bool mixed = i >= 200 && i < 600;
        ASSERT_EQ(read.samples[i], mixed ? toneA(i) + toneB(i) : toneB(i)) << "sample " << i;
    }
}

TEST(SmartMapAudioTest, TheMixerClipsToTheSampleRange) {
    auto map = newMap(s16(1000));
    auto a = map->AddStream(constant(1000, 10, 20000));
    auto b = map->AddStream(constant(1000, 10, 20000));
    auto c = map->AddStream(constant(1000, 10, -30000));
    c->SetPosition(10000);
    auto d = map->AddStream(constant(1000, 10, -30000));
    d->SetPosition(10000);
    auto mixer = map->AddEffect(audioEffect(Korvel::Proc::SettingsEffectAudioMixer::CLASS_ID), 0, 20000);
    EXPECT_EQ(readAll(*map).samples, run(10, 32767) + run(10, -32768));
}

TEST(SmartMapAudioTest, ConvertsALayerOfAnotherRateAndFormatToTheMapsDescription) {
    auto map = newMap(s16(44100, Korvel::Conf::CL_STEREO));
    auto tone = PatternAudio::Create(AV_SAMPLE_FMT_FLTP, 2, 48000, 24000, 1024,
                                     [](int, long long i) { return 0.5 * std::sin(2 * PI * 1000 * i / 48000.0); });
    auto layer = map->AddStream(tone);
    layer->SetPosition(100000);
    EXPECT_EQ(map->GetDuration(), 600000);
    const Read read = readAll(*map);
    ASSERT_EQ(read.samples.size(), 26460u);
    EXPECT_EQ(read.samples[4409], 0);
    const std::vector<double> sound(read.samples.begin() + 4410 + 100, read.samples.end() - 100);
    EXPECT_NEAR(EngineTest::ToneFrequency(sound, 44100), 1000, 5);
    EXPECT_NEAR(EngineTest::Peak(sound), 0.5 * 32767, 400);
    long long expected = 0;
    for (const auto& block : read.blocks) {
        EXPECT_EQ(block.time, std::llround(expected * 1e6 / 44100));
        expected += block.samples;
    }
}

// A crossfade over [50 ms, 100 ms) at 1000 Hz from A to B.
struct AudioFadeCase {
    std::string name;
    bool tie;
};

class AudioCrossfadeTest : public ::testing::TestWithParam<AudioFadeCase> {};

TEST_P(AudioCrossfadeTest, FadesFromTheOutgoingToTheIncomingLayerSampleBySample) {
    auto map = newMap(s16(1000));
    boost::intrusive_ptr<Korvel::Proc::IMappedStreamAudio> a, tail, b;
    if (!GetParam().tie) {
        a = map->AddStream(constant(1000, 100, 10000));
        b = map->AddStream(constant(1000, 100, 20000));
    } else {
        // A's tail and B start together; B is added first, so only their
        // ends put the tail below.
        a = map->AddStream(constant(1000, 50, 7000));
        b = map->AddStream(constant(1000, 100, 20000));
        tail = map->AddStream(constant(1000, 50, 10000));
        tail->SetPosition(50000);
    }
    b->SetPosition(50000);
    auto fade = map->AddEffect(audioEffect(Korvel::Proc::SettingsEffectAudioCrossfade::CLASS_ID), 50000, 100000);
    const Read read = readAll(*map);
    ASSERT_EQ(read.samples.size(), 150u);
    for (int i = 50; i < 100; ++i)
        EXPECT_EQ(read.samples[i], 10000 + 200 * (i - 50)) << "sample " << i;
    EXPECT_EQ(read.samples[100], 20000);
    EXPECT_EQ(read.samples[49], GetParam().tie ? 7000 : 10000);
}

INSTANTIATE_TEST_SUITE_P(Order, AudioCrossfadeTest,
                         ::testing::Values(AudioFadeCase{"Overlapping", false}, AudioFadeCase{"TailAndNextTied", true}),
                         [](const auto& info) { return info.param.name; });

// A holds values 0..99 over [0, 100 ms), B 1000..1099 over [100 ms, 200 ms).
struct AudioSeekCase {
    std::string name;
    long long time;
    long long firstTime;
    double firstValue;
    int samplesLeft;
};

class SmartMapAudioSeekTest : public ::testing::TestWithParam<AudioSeekCase> {};

TEST_P(SmartMapAudioSeekTest, ContinuesFromTheSampleAtTheTime) {
    const AudioSeekCase& c = GetParam();
    auto map = newMap(s16(1000));
    auto a = map->AddStream(mono(1000, 100, [](long long i) { return double(i); }, 16));
    auto b = map->AddStream(mono(1000, 100, [](long long i) { return 1000.0 + i; }, 16));
    b->SetPosition(100000);
    map->Read();
    ASSERT_TRUE(EngineTest::SeekTo(*map, c.time));
    const Read read = readAll(*map);
    ASSERT_EQ(static_cast<int>(read.samples.size()), c.samplesLeft);
    if (c.samplesLeft > 0) {
        EXPECT_EQ(read.blocks.front().time, c.firstTime);
        EXPECT_EQ(read.samples.front(), c.firstValue);
        EXPECT_EQ(read.samples.back(), 1099);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeks, SmartMapAudioSeekTest,
                         ::testing::Values(AudioSeekCase{"MiddleOfALayer", 30000, 30000, 30, 170},
                                           AudioSeekCase{"RoundedToTheBoundary", 99600, 100000, 1000, 100},
                                           AudioSeekCase{"AcrossTheBoundary", 150000, 150000, 1050, 50},
                                           AudioSeekCase{"LastSample", 199000, 199000, 1099, 1},
                                           AudioSeekCase{"PastTheEnd", 250000, 0, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(SmartMapAudioTest, EditsAfterReadsTakeEffectAtTheNextRead) {
    auto map = newMap(s16(1000));
    auto lower = map->AddStream(mono(1000, 3000, [](long long i) { return double(i + 1); }, 100));
    auto upper = map->AddStream(constant(1000, 3000, -5));
    upper->SetZOrder(1);
    auto first = map->Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(EffectTest::SampleAt(*first, 0, 0), -5);
    const int read = first->GetSampleCount();
    upper.reset();
    auto next = map->Read();
    ASSERT_TRUE(next);
    EXPECT_EQ(EffectTest::SampleAt(*next, 0, 0), read + 1);
    // Moved 10 ms past the present position: 10 samples of silence, then its start.
    lower->SetPosition(map->GetPosition() + 10000);
    auto gap = map->Read();
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->GetSampleCount(), 10);
    EXPECT_EQ(EffectTest::SampleAt(*gap, 0, 9), 0);
    EXPECT_EQ(EffectTest::SampleAt(*map->Read(), 0, 0), 1);
}

TEST(SmartMapAudioTest, ANewSampleDescriptionAppliesFromTheNextRead) {
    auto map = newMap(s16(1000));
    auto layer = map->AddStream(constant(1000, 3000, 1000));
    auto first = map->Read();
    ASSERT_TRUE(first);
    map->SetSampleInfo(s16(2000));
    EXPECT_EQ(Korvel::FF::SampleInfoOf(*map->GetFormatCodec()).sampleRate, 2000);
    auto next = map->Read();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetSampleRate(), 2000);
    EXPECT_EQ(next->GetTime(), first->GetDuration());
}

}  // namespace
