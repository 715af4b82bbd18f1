#include "EffectFrames.h"

#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectAudio.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectAudioVolumeEnvelope.h>
#include <engine/effects/SettingsEffectVideoAlphaEnvelope.h>
#include <engine/effects/TimeToProgress.h>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <gtest/gtest.h>

namespace {

using namespace EffectTest;
using Korvel::Proc::IDataAudio;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::TimeToProgress;

const TimeToProgress kOneSecond(0, 1000000, &TimeToProgress::Linear);

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> alphaEnvelope() {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        Korvel::Proc::SettingsEffectVideoAlphaEnvelope::CLASS_ID, Korvel::Proc::ImplNames::DEFAULT);
    EXPECT_TRUE(effect);
    return effect;
}

boost::intrusive_ptr<Korvel::Proc::IEffectAudio> volumeEnvelope() {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateAudioEffect(
        Korvel::Proc::SettingsEffectAudioVolumeEnvelope::CLASS_ID, Korvel::Proc::ImplNames::DEFAULT);
    EXPECT_TRUE(effect);
    return effect;
}

TEST(AlphaEnvelopeTest, AlphaFollowsTheProgressAtTheFrameTime) {
    struct Case {
        long long time;
        std::uint8_t alpha;
    };
    const Case cases[] = {{0, 0}, {250000, 64}, {500000, 128}, {1000000, 255}, {-40000, 0}, {2000000, 255}};
    auto effect = alphaEnvelope();
    effect->SetTimeToProgress(kOneSecond);
    for (const auto& c : cases) {
        boost::intrusive_ptr<IDataVideo> frame = MakeFrame(3, 2, [](int, int) { return GREEN; }, c.time);
        effect->Process(frame);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                ASSERT_EQ(PixelAt(*frame, x, y), (Pixel{0, 255, 0, c.alpha})) << "at time " << c.time;
    }
}

TEST(AlphaEnvelopeTest, ScalesTheFramesOwnAlphaAndLeavesSharedPixelsAlone) {
    auto effect = alphaEnvelope();
    effect->SetTimeToProgress(kOneSecond);
    const boost::intrusive_ptr<IDataVideo> original =
        MakeFrame(2, 1, [](int x, int) { return x == 0 ? Pixel{1, 2, 3, 200} : Pixel{1, 2, 3, 0}; }, 500000);
    boost::intrusive_ptr<IDataVideo> frame = Shared(original);
    effect->Process(frame);
    EXPECT_EQ(PixelAt(*frame, 0, 0), (Pixel{1, 2, 3, 100}));
    EXPECT_EQ(PixelAt(*frame, 1, 0), (Pixel{1, 2, 3, 0}));
    EXPECT_EQ(PixelAt(*original, 0, 0).a, 200);
}

TEST(AlphaEnvelopeTest, WithoutMappingFramesStayOpaque) {
    boost::intrusive_ptr<IDataVideo> frame = MakeFrame(1, 1, [](int, int) { return RED; }, 300000);
    alphaEnvelope()->Process(frame);
    EXPECT_EQ(PixelAt(*frame, 0, 0), RED);
}

// Blocks at 1000 samples per second: sample i of a block at time t lies at
// t + i milliseconds.
TEST(VolumeEnvelopeTest, EverySampleTakesTheGainOfItsOwnTime) {
    auto effect = volumeEnvelope();
    effect->SetTimeToProgress(kOneSecond);
    for (const long long start : {0LL, 500000LL}) {
        boost::intrusive_ptr<IDataAudio> block =
            MakeBlock(AV_SAMPLE_FMT_S16, 1, 1000, 500, start, [](int, int) { return 10000; });
        effect->Process(block);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(SampleAt(*block, 0, i), (start / 1000 + i) * 10) << "sample " << i << " of block " << start;
        EXPECT_EQ(block->GetTime(), start);
        EXPECT_EQ(block->GetSampleCount(), 500);
    }
}

TEST(VolumeEnvelopeTest, ScalesEveryChannelOfEachSampleFormat) {
    struct Case {
        const char* name;
        int format;
    };
    const Case cases[] = {{"s16 interleaved", AV_SAMPLE_FMT_S16},
                          {"s16 planar", AV_SAMPLE_FMT_S16P},
                          {"float interleaved", AV_SAMPLE_FMT_FLT},
                          {"float planar", AV_SAMPLE_FMT_FLTP}};
    auto effect = volumeEnvelope();
    effect->SetTimeToProgress(TimeToProgress(0, 1, [](long long, long long, long long) { return 0.5; }));
    for (const auto& c : cases) {
        const bool isFloat = c.format == AV_SAMPLE_FMT_FLT || c.format == AV_SAMPLE_FMT_FLTP;
        const double unit = isFloat ? 0.25 : 1000.0;
        boost::intrusive_ptr<IDataAudio> block =
            MakeBlock(c.format, 2, 48000, 64, 0, [&](int channel, int) { return channel == 0 ? unit : -2 * unit; });
        effect->Process(block);
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(SampleAt(*block, 0, i), unit / 2) << c.name;
            ASSERT_EQ(SampleAt(*block, 1, i), -unit) << c.name;
        }
    }
}

TEST(VolumeEnvelopeTest, IntegerSamplesClipAndNegativeGainsSilence) {
    auto effect = volumeEnvelope();
    effect->SetTimeToProgress(
        TimeToProgress(0, 1000000, [](long long t, long long, long long) { return t < 2000 ? 2.0 : -1.0; }));
    boost::intrusive_ptr<IDataAudio> block =
        MakeBlock(AV_SAMPLE_FMT_S16, 1, 1000, 4, 0, [](int, int i) { return i % 2 ? -30000 : 30000; });
    effect->Process(block);
    EXPECT_EQ(SampleAt(*block, 0, 0), 32767);
    EXPECT_EQ(SampleAt(*block, 0, 1), -32768);
    EXPECT_EQ(SampleAt(*block, 0, 2), 0);
    EXPECT_EQ(SampleAt(*block, 0, 3), 0);
}

TEST(VolumeEnvelopeTest, SharedSamplesAreCopiedBeforeTheChange) {
    auto effect = volumeEnvelope();
    effect->SetTimeToProgress(TimeToProgress(0, 1, [](long long, long long, long long) { return 0.5; }));
    const boost::intrusive_ptr<IDataAudio> original =
        MakeBlock(AV_SAMPLE_FMT_S16, 1, 1000, 8, 3000, [](int, int) { return 800; });
    boost::intrusive_ptr<IDataAudio> block = original->Copy(0);
    effect->Process(block);
    EXPECT_NE(block, original);
    EXPECT_EQ(block->GetTime(), 3000);
    EXPECT_EQ(SampleAt(*block, 0, 7), 400);
    EXPECT_EQ(SampleAt(*original, 0, 7), 800);
}

TEST(VolumeEnvelopeTest, TakesNoSettingsOfAnotherClass) {
    EXPECT_THROW(volumeEnvelope()->SetSettings(Korvel::Proc::SettingsEffectVideoAlphaEnvelope()),
                 Korvel::Proc::FilterException);
}

}  // namespace
