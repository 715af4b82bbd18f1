#include "CompositionChainSupport.h"

#include <media/tests/LogCapture.h>

#include <logic/Composition/AudioStreamProvider.h>
#include <logic/Composition/EngineAudio.h>

#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Transition/AudioCrossfade.h>

#include <MediaFixtures.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using CompositionTest::Placement;
using Korvel::Proc::IStreamAudio;
using AudioObject = Stream::Object<Media::Audio, IStreamAudio>;
using Spans = std::vector<ClipTest::Span>;

// The clips' files are made at another rate than any project's.
constexpr int CLIP_RATE = 48000;

MATCHER_P2(HoldsSpans, rate, spans, "holds the spans' levels") {
    const auto mismatches = ClipTest::spanMismatches(arg, rate, spans);
    for (const auto& mismatch : mismatches)
        *result_listener << "\n  " << mismatch;
    return mismatches.empty();
}

// The provider with its engines in view.
class ProbedProvider : public Composition::Controller::AudioStreamProvider {
public:
    explicit ProbedProvider(Composition::Controller& controller)
        : PubSub::Agent("Composition::Controller"), AudioStreamProvider(controller) {}

    Composition::EngineAudio* engine(const AudioObject* stream) const { return engines.value(stream); }
    // The slave of the range, or null.
    const SlaveType* slaveOf(const AudioObject* stream, const Composition::Range* range) const {
        for (const auto& keyed : engine(stream)->slaves)
            if (keyed.second.range == range)
                return &keyed.second;
        return nullptr;
    }
};

// A clip of a steady level on a level of the composition.
struct Clip {
    long long from;
    long long to;
    int level;
    double value;
    bool enabled = true;
};

class AudioStreamProviderTest : public testing::Test {
protected:
    const Composition::Range* clip(const Composition::Object* composition, const Clip& clip) {
        const Media::Audio* media =
            chain.audio(Korvel::Test::SteadyLevel(clip.value, CLIP_RATE, static_cast<int>(clip.to - clip.from)));
        EXPECT_TRUE(media) << "a track of level " << clip.value;
        Placement placement;
        placement.level = clip.level;
        placement.from = clip.from;
        placement.to = clip.to;
        placement.enabled = clip.enabled;
        return composer.clip(composition, media, placement);
    }
    // The composition's audio stream once it is published, in use.
    const AudioObject* provided(const Composition::Object* composition) {
        const AudioObject* stream = CompositionTest::availableStream(consumer, composition->audio);
        EXPECT_TRUE(stream) << "the audio stream is never published";
        return stream;
    }
    static std::vector<double> samplesOf(const AudioObject* stream) { return ClipTest::samplesOf(*stream->impl); }

    CompositionTest::Chain chain;
    ProbedProvider provider{chain.controller};
    CompositionTest::Composer composer;
    ProviderTests::Consumer<Media::Audio, IStreamAudio> consumer;
};

struct CompositionCase {
    const char* name;
    int rate;
    long long length;
    std::vector<Clip> clips;
    Spans spans;
};

class AudioCompositions : public AudioStreamProviderTest, public testing::WithParamInterface<CompositionCase> {};

TEST_P(AudioCompositions, PlayAtTheOutputRateForTheCompositionsLength) {
    const CompositionCase& c = GetParam();
    Composition::Object* composition = composer.compose(c.length);
    composer.format(composition, c.rate);
    for (const Clip& each : c.clips)
        clip(composition, each);
    const AudioObject* stream = provided(composition);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->version, 1);
    EXPECT_EQ(stream->impl->GetDuration(), c.length * 1000);
    const auto samples = samplesOf(stream);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(c.length * c.rate / 1000));
    EXPECT_THAT(samples, HoldsSpans(c.rate, c.spans));
}

INSTANTIATE_TEST_SUITE_P(
    Clips, AudioCompositions,
    testing::Values(
        CompositionCase{"GapBetweenTwoClips",
                        44100,
                        3000,
                        {{0, 1000, 96, 0.25}, {1500, 2500, 96, 0.5}},
                        {{0, 1000, 0.25}, {1000, 1500, 0}, {1500, 2500, 0.5}, {2500, 3000, 0}}},
        CompositionCase{"GapOnTheCrossfadingLevel",
                        22050,
                        3000,
                        {{0, 1000, 48, 0.25}, {1500, 2500, 48, 0.5}},
                        {{0, 1000, 0.25}, {1000, 1500, 0}, {1500, 2500, 0.5}, {2500, 3000, 0}}},
        CompositionCase{"TwoAudioTracksSummed",
                        44100,
                        2000,
                        {{0, 1000, 96, 0.25}, {500, 1500, 64, 0.125}},
                        {{0, 500, 0.25}, {500, 1000, 0.375}, {1000, 1500, 0.125}, {1500, 2000, 0}}},
        CompositionCase{"LinkedAudioOverBothTracks",
                        44100,
                        2000,
                        {{0, 1000, 96, 0.25}, {500, 1500, 64, 0.125}, {250, 750, 48, 0.5}},
                        {{0, 250, 0.25}, {250, 500, 0.75}, {500, 750, 0.875}, {750, 1000, 0.375}, {1000, 1500, 0.125}, {1500, 2000, 0}}},
        CompositionCase{"NoAudioRanges", 44100, 1500, {}, {{0, 1500, 0}}},
        CompositionCase{"DisabledClipsAreSilent",
                        44100,
                        2000,
                        {{0, 1000, 48, 0.5, false}, {500, 1500, 96, 0.25, false}, {1000, 2000, 64, 0.125}},
                        {{0, 1000, 0}, {1000, 2000, 0.125}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioStreamProviderTest, MapsSilenceForDisabledCrossfadingClipsOnly) {
    Composition::Object* composition = composer.compose(2000);
    const auto* linked = clip(composition, {0, 1000, 48, 0.5, false});
    const auto* track = clip(composition, {1000, 2000, 96, 0.25, false});
    const AudioObject* stream = provided(composition);
    ASSERT_TRUE(stream);
    const auto* engine = provider.engine(stream);
    ASSERT_TRUE(provider.slaveOf(stream, linked));
    ASSERT_TRUE(provider.slaveOf(stream, track));
    EXPECT_TRUE(engine->mapped.contains(provider.slaveOf(stream, linked)->stream)) << "level 48";
    EXPECT_FALSE(engine->mapped.contains(provider.slaveOf(stream, track)->stream)) << "level 96";
    // The silent clip fills level 48 up to 1 s, a hole filler the rest.
    EXPECT_EQ(engine->fillers.size(), 1);
    EXPECT_THAT(samplesOf(stream), HoldsSpans(44100, Spans{{0, 2000, 0}}));
}

TEST_F(AudioStreamProviderTest, PlaysSilenceForAClipWhoseStreamCannotBeBuilt) {
    // The catalogue fails on the clip's effect, so the source controller
    // cannot build the clip's stream.
    const ClipTest::TestEffect unknown("Unknown", 0);
    chain.catalogue.entries["Unknown"] = {[]() -> Korvel::Proc::Settings* {
                                              throw std::runtime_error("no settings for Unknown");
                                          },
                                          "DEFAULT"};
    Composition::Object* composition = composer.compose(3000);
    clip(composition, {0, 1000, 96, 0.25});
    const auto* broken = clip(composition, {1000, 2000, 48, 0.5});
    clip(composition, {2000, 3000, 64, 0.125});
    composer.audioSource(broken).effects.push_back(&unknown);

    LogCapture log(google::GLOG_ERROR);
    const AudioObject* stream = provided(composition);
    ASSERT_TRUE(stream);
    const auto messages = log.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.rfind("Error while stream preparing. Details:", 0) == 0 &&
               message.find("Unknown") != std::string::npos;
    })) << "the failure is logged with its cause";

    EXPECT_TRUE(provider.engine(stream)->mapped.contains(provider.slaveOf(stream, broken)->stream));
    EXPECT_THAT(samplesOf(stream),
                HoldsSpans(44100, Spans{{0, 1000, 0.25}, {1000, 2000, 0}, {2000, 3000, 0.125}}));
    // Nothing stays locked: the processing engine's threads read on.
    auto reader = std::async(std::launch::async, [output = stream->impl] { return output->GetDuration(); });
    ASSERT_EQ(reader.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(reader.get(), 3'000'000);
}

TEST_F(AudioStreamProviderTest, CutsTheConsumersWindow) {
    Composition::Object* composition = composer.compose(3000);
    clip(composition, {0, 1000, 96, 0.25});
    clip(composition, {1000, 2000, 96, 0.5});
    clip(composition, {2000, 3000, 96, 0.125});
    const AudioObject* stream = provided(composition);
    ASSERT_TRUE(stream);

    consumer.use(stream, false);
    consumer.window(stream, 500, 2500);
    ASSERT_TRUE(TestSupport::pumpUntil([stream] { return stream->version == 2 && stream->isAvailable; }));
    consumer.use(stream, true);
    EXPECT_EQ(stream->impl->GetDuration(), 2'000'000);
    const auto samples = samplesOf(stream);
    EXPECT_EQ(samples.size(), 2u * 44100);
    EXPECT_THAT(samples, HoldsSpans(44100, Spans{{0, 500, 0.25}, {500, 1500, 0.5}, {1500, 2000, 0.125}}));
}

TEST_F(AudioStreamProviderTest, CrossfadesLevel48UnderATransition) {
    const Transition::AudioCrossfade crossfade;
    Composition::Object* composition = composer.compose(1500);
    clip(composition, {0, 1000, 48, 0.5});
    clip(composition, {500, 1500, 48, 0.25});
    Placement over;
    over.level = 48;
    over.from = 500;
    over.to = 1000;
    composer.transition(composition, &crossfade, over);
    const AudioObject* stream = provided(composition);
    ASSERT_TRUE(stream);
    EXPECT_EQ(provider.engine(stream)->effects.size(), 1) << "the crossfade; level 48 has no mixer";

    const auto samples = samplesOf(stream);
    EXPECT_THAT(samples, HoldsSpans(44100, Spans{{0, 500, 0.5}, {1000, 1500, 0.25}}));
    // From the outgoing clip's level to the incoming one's, linearly.
    for (const auto& [time, value] : {std::pair{600, 0.45}, {750, 0.375}, {900, 0.3}})
        EXPECT_NEAR(samples.at(static_cast<std::size_t>(time * 44100 / 1000)), value, 5e-3) << "at " << time << " ms";
}

TEST_F(AudioStreamProviderTest, AsksEveryClipForItsStartAsPreview) {
    Composition::Object* composition = composer.compose(2000);
    Placement placement;
    placement.level = 96;
    placement.from = 500;
    placement.to = 1500;
    placement.sourceFrom = 250;
    const auto* range =
        composer.clip(composition, chain.audio(Korvel::Test::SteadyLevel(0.25, CLIP_RATE, 1250)), placement);
    const AudioObject* stream = provided(composition);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(provider.slaveOf(stream, range));
    EXPECT_EQ(provider.slaveOf(stream, range)->stream->previewTime, 0);
}

// Records the previews announced for ranges.
class PreviewWatcher : public Connection::View<Composition::Range, StaticPreview::Object> {
public:
    explicit PreviewWatcher(const Composition::Range* range) : PubSub::Agent("PreviewWatcher") { addSource(range); }
    void connectionAdded(const Composition::Range*, const StaticPreview::Object* preview) override {
        const auto* waveform = dynamic_cast<const StaticPreview::WaveformObject*>(preview);
        waveforms.push_back(waveform && waveform->waveform);
    }

    // Per announced preview: a waveform with its bytes.
    std::vector<bool> waveforms;
};

TEST_F(AudioStreamProviderTest, AnnouncesTheWaveformOfEachRangeOnce) {
    Composition::Object* composition = composer.compose(1000);
    const auto* range = clip(composition, {0, 1000, 96, 0.25});
    PreviewWatcher watcher(range);
    ASSERT_TRUE(provided(composition));
    ASSERT_TRUE(TestSupport::pumpUntil([&watcher] { return !watcher.waveforms.empty(); }));
    ProviderTests::pumpFor(200);
    EXPECT_EQ(watcher.waveforms, std::vector<bool>{true});
}

}  // namespace
