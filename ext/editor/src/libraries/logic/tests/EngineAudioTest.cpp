#include "ClipChainSupport.h"
#include "TransitionEffectCheck.h"

#include <logic/Composition/EngineAudio.h>
#include <logic/Composition/EngineLock.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Source.h>
#include <interface/Stream/Object.h>

#include <engine/SampleInfo.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/StreamBase.h>
#include <engine/compose/IStreamLockable.h>
#include <engine/compose/SettingsEffectAudioCrossfade.h>
#include <engine/core/Property.h>

#include <MediaFixtures.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::ISmartMapAudio;
using AudioPtr = boost::intrusive_ptr<IStreamAudio>;

// The project's rate; the clips are made at another one.
constexpr int RATE = 44100;
constexpr int CLIP_RATE = 48000;

// A clip of a steady level (a fraction of full scale) on the composition.
struct Clip {
    long long from;
    long long to;
    int level;
    double value;
};

AudioPtr steady(double value, long long milliseconds) {
    return ClipTest::audioOf(Korvel::Test::SteadyLevel(value, CLIP_RATE, static_cast<int>(milliseconds)));
}

// A stereo 16-bit output at 44100 Hz, a composition of `length` ms whose
// designated range is [0, length], and an audio engine for a consumer of the
// output.
class Composed {
public:
    explicit Composed(long long length) {
        format.sampleRate = RATE;
        format.sampleFormat = Korvel::Conf::SF_S16;
        format.channelLayout = Korvel::Conf::CL_STEREO;
        whole.to = length;
        whole.parent = &composition;
        composition.range = &whole;
        composition.ranges.insert(&whole);
        composition.audio = &format;
        composition.audios.insert(&format);
        stream.source = &format;
        engine = std::make_unique<Composition::EngineAudio>(&stream);
        engine->composition = &composition;
    }

    // Fills the engine as a rebuild does, under its lock: the clips on their
    // levels' maps, the output's sample description, the consumer's window,
    // fixup, then a seek to 0.
    void rebuild(const std::vector<Clip>& clips) {
        Composition::EngineLock lock(*engine);
        engine->mapped.clear();
        engine->fillers.clear();
        engine->effects.clear();
        engine->slaves.clear();
        ranges.clear();
        for (const Clip& clip : clips) {
            auto& range = ranges.emplace_back(std::make_unique<Composition::Range>());
            range->from = clip.from;
            range->to = clip.to;
            range->level = clip.level;
            range->parent = &composition;
            engine->slaves.insert({clip.from, {nullptr, range.get()}});
            const auto handle = engine->level2map(clip.level)->AddStream(steady(clip.value, clip.to - clip.from));
            handle->SetPosition(clip.from * 1000);
            engine->fillers.append(handle);
        }
        Korvel::Conf::SampleInfo info;
        info.Init(format.sampleFormat, format.sampleRate, format.channelLayout);
        for (const auto& map : engine->levelMaps)
            map->SetSampleInfo(info);
        engine->levelMixer->Refresh();
        engine->cutController->SetSettings(engine->cutSettings());
        engine->fixup();
        engine->impl()->RequestSeek(0, nullptr);
        engine->impl()->DoSeek();
    }

    std::vector<double> samples() { return ClipTest::samplesOf(*engine->impl()); }

    Media::Audio format;
    Composition::Range whole;
    Composition::Object composition;
    Stream::Object<Media::Audio, IStreamAudio> stream;
    std::vector<std::unique_ptr<Composition::Range>> ranges;
    std::unique_ptr<Composition::EngineAudio> engine;
};

MATCHER_P(HoldsSpans, spans, "holds the spans' levels") {
    const auto mismatches = ClipTest::spanMismatches(arg, RATE, spans);
    for (const auto& mismatch : mismatches)
        *result_listener << "\n  " << mismatch;
    return mismatches.empty();
}

using Spans = std::vector<ClipTest::Span>;

TEST(EngineAudio, BuildsALockableOutputOverTheLevelMixerWithoutMaps) {
    Composed composed(1000);
    auto& engine = *composed.engine;
    ASSERT_TRUE(engine.output);
    EXPECT_EQ(engine.impl(), engine.output);
    EXPECT_TRUE(dynamic_cast<Korvel::Proc::IStreamAudioLockable*>(engine.output.get()));
    EXPECT_TRUE(engine.levelMixer);
    EXPECT_TRUE(engine.cutController);
    EXPECT_FALSE(engine.mixerFiller);
    EXPECT_TRUE(engine.levelMaps.isEmpty());
    EXPECT_EQ(engine.crossfadingLevels(), QList<int>{48});
}

TEST(EngineAudio, RefusesAStreamWithoutASource) {
    Stream::Object<Media::Audio, IStreamAudio> stream;
    EXPECT_THROW(Composition::EngineAudio engine(&stream), std::invalid_argument);
}

TEST(EngineAudio, GivesLevel48AMapOfItsOwnAndEveryOtherLevelTheSharedOne) {
    Composed composed(1000);
    auto& engine = *composed.engine;
    const auto own = engine.level2map(48);
    const auto shared = engine.level2map(96);
    ASSERT_TRUE(own);
    ASSERT_TRUE(shared);
    EXPECT_NE(own, shared);
    for (int level : {16, 32, 64, 80, 96, 0, 47, 49, -1})
        EXPECT_EQ(engine.level2map(level), shared) << "level " << level;
    EXPECT_EQ(engine.level2map(48), own);
    EXPECT_EQ(engine.levelMaps.keys(), (QList<int>{-1, 48}));
}

TEST(EngineAudio, MixesTheSharedLevelsByTheMixerEffectAndLevel48OnlyInTheLevelMixer) {
    Composed composed(2000);
    composed.rebuild({{0, 1000, 96, 0.25}, {500, 1500, 64, 0.125}, {250, 750, 48, 0.5}});
    auto& engine = *composed.engine;
    // The shared map's silent base and mixer effect; no filler of the level mixer.
    EXPECT_EQ(engine.fillers.size(), 3 + 1);
    EXPECT_EQ(engine.effects.size(), 1);
    EXPECT_FALSE(engine.mixerFiller);

    // Levels 96 and 64 summed on the shared map, nothing of level 48.
    EXPECT_THAT(ClipTest::samplesOf(*engine.levelMaps.value(-1)),
                HoldsSpans(Spans{{0, 500, 0.25}, {500, 1000, 0.375}, {1000, 1500, 0.125}, {1500, 2000, 0}}));
    EXPECT_THAT(ClipTest::samplesOf(*engine.levelMaps.value(48)), HoldsSpans(Spans{{0, 250, 0}, {250, 750, 0.5}}));

    // Every level summed in the output.
    const auto samples = composed.samples();
    EXPECT_EQ(samples.size(), 2u * RATE);
    EXPECT_THAT(samples, HoldsSpans(Spans{{0, 250, 0.25},
                                          {250, 500, 0.75},
                                          {500, 750, 0.875},
                                          {750, 1000, 0.375},
                                          {1000, 1500, 0.125},
                                          {1500, 2000, 0}}));
}

TEST(EngineAudio, GivesSilenceOfTheWholeLengthWithoutClips) {
    Composed composed(1500);
    composed.rebuild({});
    auto& engine = *composed.engine;
    ASSERT_TRUE(engine.mixerFiller);
    EXPECT_TRUE(engine.levelMaps.isEmpty());
    EXPECT_EQ(engine.impl()->GetDuration(), 1'500'000);
    const auto samples = composed.samples();
    EXPECT_EQ(samples.size(), RATE * 3u / 2);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](double s) { return s == 0; }));

    // Clips take the filler's place.
    composed.rebuild({{0, 1000, 96, 0.25}});
    EXPECT_FALSE(engine.mixerFiller);
    EXPECT_THAT(composed.samples(), HoldsSpans(Spans{{0, 1000, 0.25}, {1000, 1500, 0}}));
}

TEST(EngineAudio, AddsNothingForAnEmptyComposition) {
    Composed composed(0);
    composed.rebuild({});
    auto& engine = *composed.engine;
    EXPECT_FALSE(engine.mixerFiller);
    EXPECT_TRUE(engine.fillers.isEmpty());
    EXPECT_TRUE(engine.effects.isEmpty());
    EXPECT_EQ(engine.impl()->GetDuration(), 0);
}

TEST(EngineAudio, CutsTheConsumersWindowOutOfTheComposition) {
    Composed composed(2000);
    composed.stream.from = 500;
    composed.stream.to = 1500;
    composed.rebuild({{0, 1000, 96, 0.25}, {1000, 2000, 96, 0.125}});
    const auto samples = composed.samples();
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(RATE));
    EXPECT_THAT(samples, HoldsSpans(Spans{{0, 500, 0.25}, {500, 1000, 0.125}}));
}

TEST(EngineAudio, ShowsEveryPreviewFromTheClipsStart) {
    Composed composed(1000);
    const struct {
        long long from;
        bool reversed;
    } cases[] = {{0, false}, {2500, false}, {2500, true}};
    for (const auto& c : cases) {
        Media::Source<Media::Audio> source;
        source.from = c.from;
        source.sourceDuration = 10'000;
        source.reversed = c.reversed;
        EXPECT_EQ(composed.engine->previewTime(&source), 0) << "from " << c.from << (c.reversed ? ", reversed" : "");
    }
}

TEST(EngineAudio, MakesSilenceOfTheOutputFormat) {
    Composed composed(1000);
    const auto silence = composed.engine->createEmptyStream(500'000);
    ASSERT_TRUE(silence);
    EXPECT_EQ(silence->GetDuration(), 500'000);
    const auto samples = ClipTest::samplesOf(*silence);
    EXPECT_EQ(samples.size(), RATE / 2u);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](double s) { return s == 0; }));
}

TEST(EngineAudio, MakesAudioTransitionEffectsTheFactoryKnows) {
    Composed composed(1000);
    expectTransitionEffectsOf(*composed.engine, Korvel::Proc::SettingsEffectAudioCrossfade::CLASS_ID);
}

// Reads of the engine's parts from a thread of the processing engine.
class EngineAudioLocking : public testing::Test {
protected:
    static std::future<long long> durationElsewhere(boost::intrusive_ptr<IStreamAudio> stream) {
        return std::async(std::launch::async, [stream] { return stream->GetDuration(); });
    }

    static void expectFree(const boost::intrusive_ptr<IStreamAudio>& stream, const char* name) {
        auto pending = durationElsewhere(stream);
        ASSERT_EQ(pending.wait_for(10s), std::future_status::ready) << name << " stays locked";
        pending.get();
    }

    Composed composed{1000};
};

TEST_F(EngineAudioLocking, HoldsReadersOfTheOutputAndOfMapsMadeWhileLockedOff) {
    auto& engine = *composed.engine;
    const auto shared = engine.level2map(96);
    std::vector<std::future<long long>> pending;
    {
        Composition::EngineLock outer(engine);
        Composition::EngineLock inner(engine);
        // Made while locked twice: locked twice at birth.
        const auto own = engine.level2map(48);
        for (const AudioPtr& stream : {engine.output, AudioPtr(shared), AudioPtr(own)})
            pending.push_back(durationElsewhere(stream));
        inner.unlock();
        for (auto& reader : pending)
            EXPECT_EQ(reader.wait_for(200ms), std::future_status::timeout);
    }
    for (auto& reader : pending)
        ASSERT_EQ(reader.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(engine.lockDepth, 0);
    expectFree(engine.level2map(48), "a map made after unlocking");
}

// A level map whose lock fails.
class RefusingMap : public Korvel::Proc::StreamBase<ISmartMapAudio> {
public:
    boost::intrusive_ptr<Korvel::Proc::IMappedStreamAudio> AddStream(const AudioPtr&) override { return nullptr; }
    boost::intrusive_ptr<Korvel::Proc::IMappedEffect> AddEffect(const boost::intrusive_ptr<Korvel::Proc::IEffectAudio>&,
                                                                long long, long long) override {
        return nullptr;
    }
    void Lock() override { throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur)); }
    void Unlock() override { ++unlocks; }
    void SetSampleInfo(const Korvel::Conf::SampleInfo&) override {}

    int unlocks = 0;
};

TEST_F(EngineAudioLocking, ReleasesWhatItTookWhenAMapCannotBeLocked) {
    auto& engine = *composed.engine;
    const auto shared = engine.level2map(96);
    const boost::intrusive_ptr<RefusingMap> refusing(new RefusingMap);
    engine.levelMaps.insert(48, refusing);

    EXPECT_THROW(engine.lock(), std::system_error);
    EXPECT_EQ(engine.lockDepth, 0);
    EXPECT_EQ(refusing->unlocks, 0);
    expectFree(engine.output, "output");
    expectFree(shared, "the shared map");
}

}  // namespace
