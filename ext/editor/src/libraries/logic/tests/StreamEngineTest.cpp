#include "EngineTestSupport.h"
#include "TransitionEffectCheck.h"

#include <interface/Media/Source.h>

#include <engine/compose/SettingsTransitionCrossfade.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace EngineTest;
using StreamObject = Stream::Object<Media::Video, IStreamVideo>;

// A composition ending at 10 s with slave ranges on levels; each case gives
// the ranges (from, to, level) and the holes expected on level 16.
struct HoleCase {
    const char* name;
    std::vector<std::tuple<long long, long long, int>> ranges;
    std::vector<std::pair<long long, long long>> holes;
};

class EngineHoles : public testing::TestWithParam<HoleCase> {};

TEST_P(EngineHoles, AreTheGapsBetweenTheRangesOfOneLevel) {
    Composed composed(10'000);
    std::vector<std::unique_ptr<Composition::Range>> ranges;
    for (const auto& [from, to, level] : GetParam().ranges) {
        auto& range = ranges.emplace_back(std::make_unique<Composition::Range>());
        range->from = from;
        range->to = to;
        range->level = level;
        composed.engine->slaves.insert({from, {nullptr, range.get()}});
    }
    const QList<Composition::Range> holes = composed.engine->findHoles(16);
    std::vector<std::pair<long long, long long>> found;
    for (const Composition::Range& hole : holes) {
        found.emplace_back(hole.from, hole.to);
        EXPECT_EQ(hole.level, 16);
        EXPECT_EQ(hole.zValue, 0);
        EXPECT_TRUE(hole.enabled);
        EXPECT_EQ(hole.parent, nullptr);
        for (const auto& range : ranges)
            EXPECT_NE(hole.GetObjectId(), range->GetObjectId());
    }
    EXPECT_EQ(found, GetParam().holes);
    if (holes.size() > 1) {
        EXPECT_NE(holes[0].GetObjectId(), holes[1].GetObjectId());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Level16, EngineHoles,
    testing::Values(HoleCase{"NoRanges", {}, {{0, 10'000}}},
                    HoleCase{"OverlappingFromZero", {{0, 5000, 16}, {3000, 8000, 16}}, {{8000, 10'000}}},
                    HoleCase{"OverlappingFromTwoSeconds", {{2000, 5000, 16}, {3000, 8000, 16}}, {{0, 2000}, {8000, 10'000}}},
                    HoleCase{"Touching", {{0, 4000, 16}, {4000, 10'000, 16}}, {}},
                    HoleCase{"Gaps", {{1000, 2000, 16}, {3000, 4000, 16}}, {{0, 1000}, {2000, 3000}, {4000, 10'000}}},
                    HoleCase{"Nested", {{0, 9000, 16}, {1000, 2000, 16}}, {{9000, 10'000}}},
                    HoleCase{"OtherLevelsDoNotCover", {{0, 10'000, 32}, {0, 5000, 80}}, {{0, 10'000}}},
                    HoleCase{"PastTheEnd", {{2000, 12'000, 16}}, {{0, 2000}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineHolesWithoutComposition, AreNone) {
    Composed composed(10'000);
    composed.engine->composition = nullptr;
    EXPECT_TRUE(composed.engine->findHoles(16).isEmpty());
    EXPECT_EQ(composed.engine->length(), 0);
}

// One slave and one resource stream, each changed by a case.
class EngineReadiness : public testing::Test {
protected:
    void addSlave(bool withSource, bool available, bool withRange) {
        auto& object = objects.emplace_back(std::make_unique<StreamObject>());
        object->source = withSource ? &composed.format : nullptr;
        object->isAvailable = available;
        composed.engine->slaves.insert({0, {object.get(), withRange ? &range : nullptr}});
    }
    void addResource(bool available) {
        auto& object = objects.emplace_back(std::make_unique<StreamObject>());
        object->source = &composed.format;
        object->isAvailable = available;
        composed.engine->resourceStreams["sticker" + std::to_string(objects.size())] = object.get();
    }

    Composed composed{1000};
    Composition::Range range;
    std::vector<std::unique_ptr<StreamObject>> objects;
};

TEST_F(EngineReadiness, NeedsEverySlaveAndResourceAvailable) {
    EXPECT_TRUE(composed.engine->isReady()) << "without slaves";
    addSlave(true, true, true);
    EXPECT_TRUE(composed.engine->isReady()) << "with an available slave";
    addResource(true);
    EXPECT_TRUE(composed.engine->isReady()) << "with an available resource";
    addResource(false);
    EXPECT_FALSE(composed.engine->isReady()) << "with a resource not yet available";
}

TEST_F(EngineReadiness, FailsForAnIncompleteSlave) {
    const struct {
        const char* name;
        bool withSource;
        bool available;
        bool withRange;
    } cases[] = {{"no source", false, true, true}, {"not available", true, false, true}, {"orphaned", true, true, false}};
    for (const auto& c : cases) {
        composed.engine->slaves.clear();
        addSlave(true, true, true);
        addSlave(c.withSource, c.available, c.withRange);
        EXPECT_FALSE(composed.engine->isReady()) << c.name;
    }
    composed.engine->slaves.clear();
    composed.engine->slaves.insert({0, {nullptr, &range}});
    EXPECT_FALSE(composed.engine->isReady()) << "no stream object";
}

TEST(EngineVideo, TakesThePreviewTimeFromTheClipSource) {
    const struct {
        long long from;
        long long sourceDuration;
        bool reversed;
        long long expected;
    } cases[] = {{2500, 10'000, false, 2500}, {2500, 10'000, true, 7500}, {0, 10'000, true, 10'000},
                 {0, 10'000, false, 0}, {10'000, 10'000, true, 0}};
    Composed composed(1000);
    for (const auto& c : cases) {
        Media::Source<Media::Video> source;
        source.from = c.from;
        source.sourceDuration = c.sourceDuration;
        source.reversed = c.reversed;
        EXPECT_EQ(composed.engine->previewTime(&source), c.expected)
            << "from " << c.from << (c.reversed ? ", reversed" : "");
    }
    EXPECT_EQ(composed.engine->previewTime(nullptr), 0);
}

TEST(EngineVideo, MakesBlackStreamsOfTheOutputFormat) {
    Composed composed(1000);
    const auto black = composed.engine->createEmptyStream(2'000'000);
    ASSERT_TRUE(black);
    EXPECT_EQ(black->GetDuration(), 2'000'000);
    const auto frames = readAll(*black);
    ASSERT_EQ(frames.size(), 20u);
    const auto info = frames.front()->GetFrameInfo();
    EXPECT_EQ(info.width, static_cast<std::uint32_t>(WIDTH));
    EXPECT_EQ(info.height, static_cast<std::uint32_t>(HEIGHT));
    EXPECT_EQ(frames.back()->GetTime(), 1'900'000);
}

TEST(EngineVideo, MakesTransitionEffectsTheFactoryKnows) {
    Composed composed(1000);
    expectTransitionEffectsOf(*composed.engine, Korvel::Proc::SettingsTransitionCrossfade::CLASS_ID);
}

}  // namespace
