#include "PatternStreams.h"
#include "../../tests/FilterChecks.h"

#include <engine/compose/IEffectLayers.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/core/Property.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ComposeTest::PatternVideo;
using EffectTest::Pixel;
using EffectTest::PixelAt;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::IMappedStreamVideo;
using Korvel::Proc::ISmartMapVideo;

// A layer of one frame `length` long whose green and red are `tag`.
boost::intrusive_ptr<PatternVideo> clip(int tag, long long length) {
    return PatternVideo::Plain(2, 1, length, 1, [tag](int) {
        return Pixel{0, std::uint8_t(tag % 256), std::uint8_t(tag / 256), 255};
    });
}

int tagOf(const IDataVideo& frame) {
    const Pixel pixel = PixelAt(frame, 0, 0);
    return pixel.g + 256 * pixel.r;
}

// A layer effect that notes the tags of the layers it is given, bottom to
// top; none where no layer is active.
class LayerTags final : public Korvel::Proc::IEffectVideoLayers {
public:
    void SetSettings(const Korvel::Proc::Settings&) override {}
    void SetTimeToProgress(const Korvel::Proc::TimeToProgress& mapping) override { mapping_ = mapping; }
    const Korvel::Proc::TimeToProgress& GetTimeToProgress() const override { return mapping_; }
    void Process(boost::intrusive_ptr<IDataVideo>&) override { tags.clear(); }
    Korvel::Conf::FrameInfo GetOutputFrameInfo(const Korvel::Conf::FrameInfo& input) const override { return input; }
    boost::intrusive_ptr<IDataVideo> ProcessLayers(const std::vector<boost::intrusive_ptr<IDataVideo>>& layers,
                                                   long long, long long) override {
        tags.clear();
        for (const auto& layer : layers)
            tags.push_back(tagOf(*layer));
        return layers.back();
    }

    std::vector<int> tags;

private:
    Korvel::Proc::TimeToProgress mapping_;
};

// An output frame as the tests see it: its span and the tags of the layers under it.
struct Seen {
    long long time;
    long long duration;
    std::vector<int> tags;

    bool operator==(const Seen& other) const {
        return time == other.time && duration == other.duration && tags == other.tags;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    out << "{" << seen.time << " +" << seen.duration << " [";
    for (const int tag : seen.tags)
        out << tag << " ";
    return out << "]}";
}

// A map whose every frame goes through a LayerTags effect.
struct TaggedMap {
    TaggedMap() : map(ComposeTest::NewVideoMap()), tags(new LayerTags()), effect(map->AddEffect(tags, 0, 1000000000)) {}

    // The next frame, or nothing at the map's end.
    std::vector<Seen> read() {
        const auto frame = map->Read();
        if (!frame)
            return {};
        return {{frame->GetTime(), frame->GetDuration(), tags->tags}};
    }
    std::vector<Seen> readAt(long long time) {
        EXPECT_TRUE(EngineTest::SeekTo(*map, time));
        return read();
    }

    boost::intrusive_ptr<ISmartMapVideo> map;
    boost::intrusive_ptr<LayerTags> tags;
    boost::intrusive_ptr<Korvel::Proc::IMappedEffect> effect;
};

// The layers a random run has mapped, and what the map should show.
class Model {
public:
    Model(unsigned seed, std::size_t most, ISmartMapVideo& map) : random_(seed), most_(most), map_(map) {}

    long long Pick(long long from, long long to) { return std::uniform_int_distribution<long long>(from, to)(random_); }

    // One edit of a random kind: maps a clip, places, orders or unmaps one.
    void Edit() {
        long long kind = clips_.empty() ? 0 : Pick(0, 9);
        if (kind <= 2 && clips_.size() >= most_)
            kind = 9;
        if (kind <= 2) {
            const int tag = ++tags_;
            const long long length = Pick(1, 12) * STEP;
            clips_.push_back({tag, map_.AddStream(clip(tag, length)), 0, 0, length});
            if (Pick(0, 1))
                place(clips_.back());
            return;
        }
        Clip& chosen = clips_[static_cast<std::size_t>(Pick(0, static_cast<long long>(clips_.size()) - 1))];
        if (kind <= 5) {
            place(chosen);
        } else if (kind <= 7) {
            chosen.z = static_cast<int>(Pick(-2, 2));
            chosen.handle->SetZOrder(chosen.z);
        } else {
            chosen = std::move(clips_.back());
            clips_.pop_back();
        }
    }

    long long End() const {
        long long end = 0;
        for (const Clip& c : clips_)
            end = std::max(end, c.End());
        return end;
    }
    long long Count() const { return static_cast<long long>(clips_.size()); }

    // The frame a read at `time` gives: from the last edge at or before
    // `time` after a seek, from `time` otherwise, to the next edge.
    Seen FrameAt(long long time, bool sought) const {
        long long previous = 0;
        long long next = End();
        std::vector<const Clip*> active;
        for (const Clip& c : clips_) {
            for (const long long edge : {c.position, c.End()}) {
                if (edge > time)
                    next = std::min(next, edge);
                else
                    previous = std::max(previous, edge);
            }
            if (c.position <= time && time < c.End())
                active.push_back(&c);
        }
        std::sort(active.begin(), active.end(), [](const Clip* a, const Clip* b) {
            return std::make_tuple(a->z, a->position, a->End(), a->tag) <
                   std::make_tuple(b->z, b->position, b->End(), b->tag);
        });
        Seen seen{sought ? previous : time, 0, {}};
        seen.duration = next - seen.time;
        for (const Clip* c : active)
            seen.tags.push_back(c->tag);
        return seen;
    }

    static constexpr long long STEP = 10000;

private:
    struct Clip {
        int tag;
        boost::intrusive_ptr<IMappedStreamVideo> handle;
        long long position;
        int z;
        long long length;

        long long End() const { return position + length; }
    };

    void place(Clip& c) {
        c.position = Pick(-5, 60) * STEP;
        c.handle->SetPosition(c.position);
    }

    std::mt19937 random_;
    // The most clips mapped at once.
    const std::size_t most_;
    ISmartMapVideo& map_;
    std::vector<Clip> clips_;
    int tags_ = 0;
};

// A seed, the most clips mapped at once and how many edits come between
// two looks at the map.
struct EditCase {
    std::string name;
    unsigned seed;
    std::size_t most;
    std::vector<int> bursts;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class SmartMapRandomEditTest : public ::testing::TestWithParam<EditCase> {};

// After each burst of edits: the duration and the layer count, a seek and a
// few reads on, then an edit in the middle of the reads and more reads.
TEST_P(SmartMapRandomEditTest, ShowsWhatTheEditedLayersMake) {
    const EditCase& c = GetParam();
    TaggedMap tagged;
    Model model(c.seed, c.most, *tagged.map);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int burst = c.bursts[static_cast<std::size_t>(round) % c.bursts.size()];
        for (int i = 0; i < burst; ++i)
            model.Edit();
        ASSERT_EQ(tagged.map->GetDuration(), model.End());
        EXPECT_EQ(tagged.map->GetStatistic()["Layers"].GetInt64(), model.Count());
        if (model.End() == 0) {
            EXPECT_TRUE(tagged.readAt(0).empty());
            continue;
        }
        const long long time = model.Pick(0, model.End() - 1);
        std::vector<Seen> expected{model.FrameAt(time, true)};
        std::vector<Seen> seen = tagged.readAt(time);
        long long position = expected.back().time + expected.back().duration;
        for (int i = model.Pick(0, 3); i > 0 && position < model.End(); --i) {
            expected.push_back(model.FrameAt(position, false));
            const std::vector<Seen> next = tagged.read();
            seen.insert(seen.end(), next.begin(), next.end());
            position = expected.back().time + expected.back().duration;
        }
        model.Edit();
        if (position < model.End())
            expected.push_back(model.FrameAt(position, false));
        const std::vector<Seen> afterEdit = tagged.read();
        seen.insert(seen.end(), afterEdit.begin(), afterEdit.end());
        ASSERT_EQ(seen, expected) << "sought to " << time;
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, SmartMapRandomEditTest,
                         ::testing::Values(EditCase{"OneEditAtATime", 11, 40, {1}},
                                           EditCase{"FewEditsAtATime", 12, 40, {2, 1, 5, 3}},
                                           EditCase{"BurstsThatSortAllAnew", 13, 300, {400, 1, 2, 150, 4}}),
                         [](const auto& info) { return info.param.name; });

// An inner map as a layer: editing it changes the layer's duration without
// an edit of the outer map.
struct Inner {
    Inner() : map(ComposeTest::NewVideoMap()) {}

    boost::intrusive_ptr<IMappedStreamVideo> add(int tag, long long length, long long position) {
        auto handle = map->AddStream(clip(tag, length));
        handle->SetPosition(position);
        return handle;
    }

    boost::intrusive_ptr<ISmartMapVideo> map;
};

TEST(SmartMapLayerDurationTest, TheMapsEndFollowsTheStreamOfItsLastLayer) {
    auto outer = ComposeTest::NewVideoMap();
    auto base = outer->AddStream(clip(1, 200000));
    Inner inner;
    auto first = inner.add(2, 200000, 0);
    auto layer = outer->AddStream(inner.map);
    layer->SetPosition(100000);
    EXPECT_EQ(outer->GetDuration(), 300000);
    first->SetPosition(100000);
    EXPECT_EQ(outer->GetDuration(), 400000) << "the last layer grew";
    first.reset();
    EXPECT_EQ(outer->GetDuration(), 200000) << "the last layer lost its duration";
    auto second = inner.add(3, 500000, 0);
    EXPECT_EQ(outer->GetDuration(), 600000) << "a layer without duration got one";
}

TEST(SmartMapLayerDurationTest, AMapWhoseLastLayerShrankEndsThere) {
    TaggedMap tagged;
    auto base = tagged.map->AddStream(clip(1, 100000));
    Inner inner;
    auto first = inner.add(2, 100000, 0);
    auto second = inner.add(3, 100000, 100000);
    auto layer = tagged.map->AddStream(inner.map);
    EXPECT_EQ(tagged.read(), (std::vector<Seen>{{0, 100000, {1, 2}}}));
    second.reset();
    EXPECT_TRUE(tagged.read().empty());
}

TEST(SmartMapLayerDurationTest, ReadsMeetALayerWithTheDurationItHasWhenTheyReachIt) {
    // A lies under all; the inner map comes at 100 ms with 80 ms of clip 2.
    TaggedMap tagged;
    auto base = tagged.map->AddStream(clip(1, 400000));
    Inner inner;
    auto first = inner.add(2, 80000, 0);
    auto layer = tagged.map->AddStream(inner.map);
    layer->SetPosition(100000);
    layer->SetZOrder(1);
    EXPECT_EQ(tagged.read(), (std::vector<Seen>{{0, 100000, {1}}}));
    // The inner map grows before the reads reach it.
    auto grown = inner.add(4, 80000, 80000);
    EXPECT_EQ(tagged.read(), (std::vector<Seen>{{100000, 80000, {1, 2}}}));
    EXPECT_EQ(tagged.read(), (std::vector<Seen>{{180000, 80000, {1, 4}}}));
    EXPECT_EQ(tagged.read(), (std::vector<Seen>{{260000, 140000, {1}}}));
    // It shrinks again while the reads are in it.
    tagged.readAt(100000);
    grown.reset();
    EXPECT_EQ(tagged.read(), (std::vector<Seen>{{180000, 220000, {1}}}));
}

TEST(SmartMapLayerDurationTest, AnActiveLayerThatNowEndsLaterLiesHigher) {
    // Same z-order and start: the layer that ends later lies on top.
    TaggedMap tagged;
    auto plain = tagged.map->AddStream(clip(1, 200000));
    Inner inner;
    auto first = inner.add(2, 100000, 0);
    auto layer = tagged.map->AddStream(inner.map);
    EXPECT_EQ(tagged.readAt(50000), (std::vector<Seen>{{0, 100000, {2, 1}}}));
    auto longer = inner.add(3, 200000, 100000);
    EXPECT_EQ(tagged.readAt(50000), (std::vector<Seen>{{0, 100000, {1, 2}}}));
}

}  // namespace
