#include "CompositionProviderSupport.h"
#include "EngineTestSupport.h"

#include <logic/Composition/EngineLock.h>
#include <logic/Composition/EngineVideo.h>
#include <logic/Composition/TransitionEffects.h>
#include <logic/Transition/SettingsFactory.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transition/AudioCrossfade.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Messages.h>
#include <interface/Transition/Object.h>

#include <engine/compose/IMappedEffect.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectAudio.h>
#include <engine/effects/IEffectFactory.h>

#include <media/tests/LogCapture.h>

#include <gtest/gtest.h>

#include <QtCore/QMap>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace EngineTest;
using Composition::EngineVideo;
using Composition::fillTransitionEffects;

using TransitionTable = QMap<const Composition::Range*, const Transition::Object*>;

// The transition ranges of a test and the table that links them to their
// transitions, as the stream provider keeps it.
class Links {
public:
    const Composition::Range* link(const Composition::Object* parent, long long from, long long to, int level,
                                   const Transition::Object& transition, bool enabled = true) {
        auto& range = ranges_.emplace_back(std::make_unique<Composition::Range>());
        range->parent = parent;
        range->from = from;
        range->to = to;
        range->level = level;
        range->enabled = enabled;
        table.insert(range.get(), &transition);
        return range.get();
    }

    TransitionTable table;

private:
    std::vector<std::unique_ptr<Composition::Range>> ranges_;
};

// A * (1 - p) + B * p per channel.
Bgra mix(const Bgra& a, const Bgra& b, double p) {
    const auto channel = [p](int x, int y) { return static_cast<int>(std::lround(x * (1 - p) + y * p)); };
    return {channel(a.b, b.b), channel(a.g, b.g), channel(a.r, b.r), channel(a.a, b.a)};
}

// The colour of the output in the middle of the frame shown at `time` ms.
void expectColourAt(const std::vector<FramePtr>& frames, long long time, const Bgra& expected) {
    const FramePtr frame = frameAt(frames, time * 1000);
    ASSERT_TRUE(frame) << "no frame at " << time << " ms";
    const Bgra shown = pixelAt(*frame, WIDTH / 2, HEIGHT / 2);
    EXPECT_TRUE(shown.near(expected, 1)) << "at " << time << " ms: expected " << expected << ", got " << shown;
}

// Red, then blue over it from 1 s, then green over that from 2.5 s.
std::vector<Clip> threeClips() {
    return {{0, 2000, 16, solid(RED, 2'000'000)},
            {1000, 3500, 16, solid(BLUE, 2'500'000)},
            {2500, 4500, 16, solid(GREEN, 2'000'000)}};
}

void fillVideo(EngineVideo& engine, const TransitionTable& table) {
    fillTransitionEffects(engine, table, EngineVideo::UPPER_LEVEL);
}

TEST(TransitionEffects, FadesEachMainLevelTransitionOverItsOwnRange) {
    const Transition::SettingsFactory catalogue;
    const Transition::Object first(Transition::Id::Crossfade);
    const Transition::Object second(Transition::Id::Crossfade);
    Composed composed(4500);
    Links links;
    links.link(&composed.composition, 1000, 2000, 16, first);
    links.link(&composed.composition, 2500, 3500, 16, second);

    composed.rebuild(threeClips(), 0, 0, [&] { fillVideo(*composed.engine, links.table); });
    // The two transitions on the main map, and the engine's blender.
    EXPECT_EQ(composed.engine->effects.size(), 3);

    const auto frames = composed.frames();
    expectColourAt(frames, 500, RED);
    expectColourAt(frames, 1000, RED);
    expectColourAt(frames, 1500, mix(RED, BLUE, 0.5));
    expectColourAt(frames, 1900, mix(RED, BLUE, 0.9));
    expectColourAt(frames, 2000, BLUE);
    expectColourAt(frames, 2500, BLUE);
    expectColourAt(frames, 2800, mix(BLUE, GREEN, 0.3));
    expectColourAt(frames, 3000, mix(BLUE, GREEN, 0.5));
    expectColourAt(frames, 3500, GREEN);
}

TEST(TransitionEffects, ARebuildAfterAnUnlinkTakesTheOldEffectOffTheMap) {
    const Transition::SettingsFactory catalogue;
    const Transition::Object crossfade(Transition::Id::Crossfade);
    Composed composed(4500);
    Links links;
    links.link(&composed.composition, 1000, 2000, 16, crossfade);
    composed.rebuild(threeClips(), 0, 0, [&] { fillVideo(*composed.engine, links.table); });
    expectColourAt(composed.frames(), 1500, mix(RED, BLUE, 0.5));

    {
        Composition::EngineLock lock(*composed.engine);
        fillVideo(*composed.engine, {});
        EXPECT_TRUE(composed.engine->effects.isEmpty());
    }
    expectColourAt(composed.frames(), 1500, BLUE);
}

enum class Kind { Crossfade, AudioCrossfade, Unknown, Posing };

// One transition range of a case and whether it is left out with an error.
struct Link {
    long long from;
    long long to;
    int level;
    Kind kind = Kind::Crossfade;
    bool enabled = true;
    bool ownComposition = true;
    bool logged = false;
};

struct MappingCase {
    const char* name;
    std::vector<Link> links;
    int mapped;
};

// "over [from, to] ms", as the error about a left-out transition names it.
std::string spanOf(const Link& link) {
    return "over [" + std::to_string(link.from) + ", " + std::to_string(link.to) + "] ms";
}

class TransitionMapping : public testing::TestWithParam<MappingCase> {};

// Clips on level 16 from 0 to 3 s and on level 32 for the first second.
TEST_P(TransitionMapping, MapsTheTransitionsOfTheCompositionThatCanBeMade) {
    const MappingCase& c = GetParam();
    const Transition::SettingsFactory catalogue;
    const Transition::Object crossfade(Transition::Id::Crossfade);
    const Transition::AudioCrossfade audioCrossfade;
    const Transition::Object unknown(Transition::Id::Unknown);
    // The id of the audio crossfade on another class: the catalogue answers
    // nothing.
    const Transition::Object posing(Transition::Id::AudioCrossfade);
    const auto transitionOf = [&](Kind kind) -> const Transition::Object& {
        switch (kind) {
            case Kind::Crossfade: return crossfade;
            case Kind::AudioCrossfade: return audioCrossfade;
            case Kind::Unknown: return unknown;
            case Kind::Posing: return posing;
        }
        return crossfade;
    };

    Composed composed(3000);
    composed.rebuild({{0, 2000, 16, solid(RED, 2'000'000)},
                      {1000, 3000, 16, solid(BLUE, 2'000'000)},
                      {0, 1000, 32, solid(GREEN, 1'000'000)}});
    const Composition::Object other;
    Links links;
    for (const Link& link : c.links)
        links.link(link.ownComposition ? &composed.composition : &other, link.from, link.to, link.level,
                   transitionOf(link.kind), link.enabled);

    LogCapture log(google::GLOG_ERROR);
    {
        Composition::EngineLock lock(*composed.engine);
        fillVideo(*composed.engine, links.table);
    }
    EXPECT_EQ(composed.engine->effects.size(), c.mapped);
    for (const auto& effect : composed.engine->effects)
        EXPECT_TRUE(effect);

    const auto messages = log.messages();
    for (const Link& link : c.links) {
        const auto naming = std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(spanOf(link)) != std::string::npos;
        });
        EXPECT_EQ(naming, link.logged ? 1 : 0) << spanOf(link);
    }
}

INSTANTIATE_TEST_SUITE_P(
    VideoEngine, TransitionMapping,
    testing::Values(
        MappingCase{"TwoOnTheMainLevel", {{1000, 2000, 16}, {1200, 1800, 16}}, 2},
        MappingCase{"OnTheUpperLevel", {{0, 1000, 32}}, 0},
        MappingCase{"OnALevelWithoutClips", {{1000, 2000, 48}}, 0},
        MappingCase{"Disabled", {{1000, 2000, 16, Kind::Crossfade, false}}, 0},
        MappingCase{"OfAnotherComposition", {{1000, 2000, 16, Kind::Crossfade, true, false}}, 0},
        MappingCase{"UnknownKind", {{1000, 1500, 16, Kind::Unknown, true, true, true}, {1500, 2000, 16}}, 1},
        MappingCase{"NoEffectForItsSettings",
                    {{1000, 1500, 16, Kind::AudioCrossfade, true, true, true}, {1500, 2000, 16}},
                    1},
        MappingCase{"KindNotOfItsId", {{1000, 1500, 16, Kind::Posing, true, true, true}, {1500, 2000, 16}}, 1},
        MappingCase{"EmptyRange", {{1500, 1500, 16, Kind::Crossfade, true, true, true}, {1000, 2000, 16}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Two crossfades on the main level over threeClips(), as one rebuild
// leaves them and as the next one finds them.
struct Span {
    long long from;
    long long to;
    bool linked = true;
    bool enabled = true;
};

struct KeepCase {
    const char* name;
    Span before[2];
    Span after[2];
    // The first range carries another transition object after.
    bool firstReplaced;
    // Which ranges' transitions the second rebuild asks the catalogue for,
    // to make their effects anew.
    bool remade[2];
};

// The transitions whose settings someone asks the catalogue for.
class Requests : public PubSub::Subscriber<Transition::Details::SettingsRequest> {
public:
    Requests() : PubSub::Agent("Requests") { subscribeAll(typeid(Transition::Object).name()); }
    void notify(const Transition::Details::SettingsRequest& request) override { asked.insert(request.object); }
    std::multiset<const Transition::Object*> asked;
};

class KeptTransitionEffects : public testing::TestWithParam<KeepCase> {
public:
    // Links the ranges as the spans say; the ranges are made once.
    static void relink(Links& links, Composition::Object& composition, const Span (&spans)[2],
                       const Transition::Object* (&transitions)[2], std::vector<Composition::Range*>& ranges) {
        links.table.clear();
        for (int i = 0; i < 2; ++i) {
            if (ranges.size() <= static_cast<std::size_t>(i))
                ranges.push_back(const_cast<Composition::Range*>(
                    links.link(&composition, spans[i].from, spans[i].to, 16, *transitions[i])));
            ranges[i]->from = spans[i].from;
            ranges[i]->to = spans[i].to;
            ranges[i]->enabled = spans[i].enabled;
            links.table.remove(ranges[i]);
            if (spans[i].linked)
                links.table.insert(ranges[i], transitions[i]);
        }
    }
};

// A rebuild that keeps effects shows what one that makes them all anew
// shows, and makes anew only the effects whose range changed.
TEST_P(KeptTransitionEffects, ShowWhatAWholeRemappingShows) {
    const KeepCase& c = GetParam();
    const Transition::SettingsFactory catalogue;
    const Transition::Object first(Transition::Id::Crossfade);
    const Transition::Object second(Transition::Id::Crossfade);
    const Transition::Object replacement(Transition::Id::Crossfade);

    Composed kept(4500);
    Links keptLinks;
    std::vector<Composition::Range*> keptRanges;
    Composition::MappedTransitions memo;
    const Transition::Object* transitions[2] = {&first, &second};
    relink(keptLinks, kept.composition, c.before, transitions, keptRanges);
    kept.rebuild(threeClips(), 0, 0,
                 [&] { fillTransitionEffects(*kept.engine, keptLinks.table, EngineVideo::UPPER_LEVEL, &memo); });
    Requests requests;
    if (c.firstReplaced)
        transitions[0] = &replacement;
    relink(keptLinks, kept.composition, c.after, transitions, keptRanges);
    kept.rebuild(threeClips(), 0, 0,
                 [&] { fillTransitionEffects(*kept.engine, keptLinks.table, EngineVideo::UPPER_LEVEL, &memo); });
    const std::multiset<const Transition::Object*> asked = requests.asked;

    Composed whole(4500);
    Links wholeLinks;
    std::vector<Composition::Range*> wholeRanges;
    relink(wholeLinks, whole.composition, c.after, transitions, wholeRanges);
    whole.rebuild(threeClips(), 0, 0, [&] { fillVideo(*whole.engine, wholeLinks.table); });

    EXPECT_EQ(kept.engine->effects.size(), whole.engine->effects.size());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(asked.count(transitions[i]), c.remade[i] ? 1u : 0u) << "range " << i;
    const auto keptFrames = kept.frames();
    const auto wholeFrames = whole.frames();
    for (long long time = 500; time <= 4000; time += 250) {
        const FramePtr frame = frameAt(wholeFrames, time * 1000);
        ASSERT_TRUE(frame) << "no frame at " << time << " ms";
        const Bgra expected = pixelAt(*frame, WIDTH / 2, HEIGHT / 2);
        expectColourAt(keptFrames, time, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    VideoEngine, KeptTransitionEffects,
    testing::Values(
        KeepCase{"NothingChanged", {{1000, 2000}, {2500, 3500}}, {{1000, 2000}, {2500, 3500}}, false, {false, false}},
        KeepCase{"OneRangeMoved", {{1000, 2000}, {2500, 3500}}, {{1000, 2000}, {2700, 3300}}, false, {false, true}},
        KeepCase{"OneRangeStartsLater", {{1000, 2000}, {2500, 3500}}, {{1000, 2000}, {2800, 3500}}, false,
                 {false, true}},
        KeepCase{"OneRangeTrimmedAtItsEnd", {{1000, 2000}, {2500, 3500}}, {{1000, 1800}, {2500, 3500}}, false,
                 {true, false}},
        KeepCase{"TransitionReplaced", {{1000, 2000}, {2500, 3500}}, {{1000, 2000}, {2500, 3500}}, true,
                 {true, false}},
        KeepCase{"RangeDisabled", {{1000, 2000}, {2500, 3500}}, {{1000, 2000, true, false}, {2500, 3500}}, false,
                 {false, false}},
        KeepCase{"RangeUnlinked", {{1000, 2000}, {2500, 3500}}, {{1000, 2000}, {2500, 3500, false}}, false,
                 {false, false}},
        KeepCase{"RangeLinkedAgain", {{1000, 2000, false}, {2500, 3500}}, {{1000, 2000}, {2500, 3500}}, false,
                 {true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The audio side: a real audio map for every level, audio effects from the
// engine's factory.
class AudioEngine : public ProviderTests::TestEngine<Media::Audio, Korvel::Proc::IStreamAudio> {
public:
    using TestEngine::TestEngine;

    boost::intrusive_ptr<Korvel::Proc::IEffectAudio> createTransitionEffect(const std::string& classId) {
        auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateAudioEffect(
            classId, Korvel::Proc::ImplNames::DEFAULT);
        made.push_back(effect);
        return effect;
    }

    std::vector<boost::intrusive_ptr<Korvel::Proc::IEffectAudio>> made;
};

TEST(TransitionEffects, AudioKeepsEveryLevelAndFadesLinearlyOverTheRange) {
    const Transition::SettingsFactory catalogue;
    const Transition::AudioCrossfade crossfade;
    const Stream::Object<Media::Audio, Korvel::Proc::IStreamAudio> stream;
    AudioEngine engine(&stream);
    Composition::Object composition;
    engine.composition = &composition;
    Composition::Range clip;
    clip.parent = &composition;
    clip.to = 2000;
    clip.level = EngineVideo::UPPER_LEVEL;
    engine.slaves.insert({0, {nullptr, &clip}});
    Links links;
    links.link(&composition, 500, 1500, EngineVideo::UPPER_LEVEL, crossfade);

    fillTransitionEffects(engine, links.table, std::nullopt);
    ASSERT_EQ(engine.effects.size(), 1);
    EXPECT_EQ(engine.levels, std::set<int>{EngineVideo::UPPER_LEVEL});
    ASSERT_EQ(engine.made.size(), 1u);
    ASSERT_TRUE(engine.made.front());
    const auto& progress = engine.made.front()->GetTimeToProgress();
    EXPECT_EQ(progress.GetStart(), 0);
    EXPECT_EQ(progress.GetEnd(), 1'000'000);
    EXPECT_DOUBLE_EQ(progress.Progress(0), 0.0);
    EXPECT_DOUBLE_EQ(progress.Progress(500'000), 0.5);
    EXPECT_DOUBLE_EQ(progress.Progress(1'000'000), 1.0);
}

}  // namespace
