#include <engine/IStreamVideo.h>
#include <engine/compose/MapLayers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct NoCursor {
    void Reset() {}
};

using Layer = Korvel::FF::MapLayer<Korvel::Proc::IStreamVideo, NoCursor>;
using Layers = Korvel::FF::MapLayers<Layer>;
using Units = std::function<long long(long long)>;

long long floorDiv(long long time, long long by) { return time / by - (time % by < 0 ? 1 : 0); }

// What the layers should hold: each layer's key as the model saw it edited.
struct Entry {
    Layer* layer;
    long long position;
    int z;
    long long duration;
    unsigned long long serial;

    long long End() const { return position + duration; }
    auto Order() const { return std::make_tuple(z, position, End(), serial); }
};

// How far ahead the checks look for layers starting.
constexpr long long AHEAD = 25;

class Model {
public:
    explicit Model(unsigned seed) : random_(seed) {}

    long long Pick(long long from, long long to) { return std::uniform_int_distribution<long long>(from, to)(random_); }

    // One edit of a random kind: adds, places, orders, resizes or removes.
    void Edit() {
        long long kind = entries_.empty() ? 0 : Pick(0, 9);
        if (kind <= 1 && entries_.size() >= 250)
            kind = 9;
        if (kind <= 1) {
            Entry entry{layers.Add(), 0, 0, 0, serial_++};
            entries_.push_back(entry);
            // A new layer is placed and sized before the next use, as a map does.
            Entry& added = entries_.back();
            added.duration = Pick(0, 5) == 0 ? 0 : Pick(1, 60);
            layers.Resize(*added.layer, added.duration);
            if (Pick(0, 1))
                place(added);
            return;
        }
        Entry& entry = entries_[static_cast<std::size_t>(Pick(0, static_cast<long long>(entries_.size()) - 1))];
        switch (kind) {
        case 2:
        case 3:
        case 4:
            place(entry);
            break;
        case 5:
        case 6:
            entry.z = static_cast<int>(Pick(-2, 2));
            layers.Order(*entry.layer, entry.z);
            break;
        case 7:
        case 8:
            entry.duration = Pick(0, 6) == 0 ? 0 : Pick(1, 60);
            layers.Resize(*entry.layer, entry.duration);
            break;
        default:
            layers.Remove(*entry.layer);
            entry = entries_.back();
            entries_.pop_back();
        }
    }

    // Checks every query of the layers against the model.
    void Check(const Units& units, const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_EQ(layers.Count(), entries_.size());
        for (const Entry& entry : entries_) {
            ASSERT_EQ(entry.layer->position, entry.position);
            ASSERT_EQ(entry.layer->z, entry.z);
            ASSERT_EQ(entry.layer->duration, entry.duration);
        }
        const auto bottom = std::min_element(entries_.begin(), entries_.end(),
                                             [](const Entry& a, const Entry& b) { return a.Order() < b.Order(); });
        EXPECT_EQ(layers.Bottom(), bottom == entries_.end() ? nullptr : bottom->layer);

        std::vector<const Entry*> spanned;
        std::vector<Layer*> unknown;
        for (const Entry& entry : entries_) {
            if (entry.duration > 0)
                spanned.push_back(&entry);
            else
                unknown.push_back(entry.layer);
        }
        const auto last = std::max_element(spanned.begin(), spanned.end(), [](const Entry* a, const Entry* b) {
            return std::make_tuple(a->End(), a->serial) < std::make_tuple(b->End(), b->serial);
        });
        EXPECT_EQ(layers.LastEnding(), last == spanned.end() ? nullptr : (*last)->layer);
        EXPECT_EQ(layers.End(), last == spanned.end() ? 0 : (*last)->End());
        std::vector<Layer*> held = layers.Unknown();
        std::sort(held.begin(), held.end());
        std::sort(unknown.begin(), unknown.end());
        EXPECT_EQ(held, unknown);

        std::sort(spanned.begin(), spanned.end(), [](const Entry* a, const Entry* b) {
            return std::make_tuple(a->position, a->serial) < std::make_tuple(b->position, b->serial);
        });
        // Around the edges of some layers, and anywhere.
        std::vector<long long> times{-30, 0, 1, 500};
        for (int i = 0; i < 30 && !spanned.empty(); ++i) {
            const Entry* entry = spanned[static_cast<std::size_t>(Pick(0, static_cast<long long>(spanned.size()) - 1))];
            for (const long long time : {entry->position, entry->End()})
                for (long long near = -1; near <= 1; ++near)
                    times.push_back(units(time + near));
        }
        for (int i = 0; i < 20; ++i)
            times.push_back(Pick(-40, 280));
        std::vector<Layer*> covering;
        std::vector<Layer*> starting;
        for (const long long at : times) {
            std::vector<Layer*> expected;
            std::vector<Layer*> ahead;
            long long next = 1000000;
            long long previous = -1000000;
            for (const Entry* entry : spanned) {
                const long long start = units(entry->position);
                const long long end = units(entry->End());
                if (start <= at && at < end)
                    expected.push_back(entry->layer);
                if (at < start && start <= at + AHEAD)
                    ahead.push_back(entry->layer);
                for (const long long edge : {start, end}) {
                    if (edge > at)
                        next = std::min(next, edge);
                    else
                        previous = std::max(previous, edge);
                }
            }
            layers.Covering(at, units, covering);
            EXPECT_EQ(covering, expected) << "covering " << at;
            layers.Starting(at, at + AHEAD, units, starting);
            EXPECT_EQ(starting, ahead) << "starting after " << at;
            EXPECT_EQ(layers.NextEdge(at, units, 1000000), next) << "after " << at;
            EXPECT_EQ(layers.PreviousEdge(at, units, -1000000), previous) << "at or before " << at;
        }
    }

    Layers layers;

private:
    void place(Entry& entry) {
        entry.position = Pick(-20, 200);
        layers.Place(*entry.layer, entry.position);
    }

    std::mt19937 random_;
    std::vector<Entry> entries_;
    unsigned long long serial_ = 0;
};

// A seed, the units of the queries, and how many edits come between two
// uses: few put the edited layers back one by one, many sort them all.
struct RandomCase {
    std::string name;
    unsigned seed;
    long long unitsPer;
    std::vector<int> bursts;
};

void PrintTo(const RandomCase& c, std::ostream* out) { *out << c.name; }

class MapLayersRandomTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(MapLayersRandomTest, AnswersAsAFreshSortOfTheEditedLayers) {
    const RandomCase& c = GetParam();
    Model model(c.seed);
    const Units units = [per = c.unitsPer](long long time) { return floorDiv(time, per); };
    for (int round = 0; round < 300; ++round) {
        const int burst = c.bursts[static_cast<std::size_t>(round) % c.bursts.size()];
        for (int i = 0; i < burst; ++i)
            model.Edit();
        model.Check(units, "round " + std::to_string(round));
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, MapLayersRandomTest,
    ::testing::Values(RandomCase{"OneEditAtATime", 1, 1, {1}}, RandomCase{"FewEditsAtATime", 2, 1, {1, 3, 7, 2}},
                      RandomCase{"BurstsThatSortAllAnew", 3, 1, {40, 400, 5, 200, 1}},
                      RandomCase{"CoarseUnits", 4, 7, {1, 5, 300, 2}},
                      RandomCase{"ManyLayersMixedBursts", 5, 3, {600, 1, 2, 90, 1, 1, 30}}),
    [](const auto& info) { return info.param.name; });

TEST(MapLayersTest, AnEmptyListAnswersNothing) {
    Layers layers;
    std::vector<Layer*> covering{nullptr};
    layers.Covering(0, [](long long time) { return time; }, covering);
    EXPECT_TRUE(covering.empty());
    EXPECT_EQ(layers.Bottom(), nullptr);
    EXPECT_EQ(layers.LastEnding(), nullptr);
    EXPECT_EQ(layers.End(), 0);
    EXPECT_EQ(layers.NextEdge(5, [](long long time) { return time; }, 9), 9);
    EXPECT_EQ(layers.PreviousEdge(5, [](long long time) { return time; }, 0), 0);
}

TEST(MapLayersTest, ALayerTakenOffBeforeAnyUseLeavesNoTrace) {
    Layers layers;
    Layer* kept = layers.Add();
    layers.Resize(*kept, 10);
    Layer* gone = layers.Add();
    layers.Resize(*gone, 50);
    layers.Remove(*gone);
    EXPECT_EQ(layers.Count(), 1u);
    EXPECT_EQ(layers.End(), 10);
    EXPECT_EQ(layers.LastEnding(), kept);
}

}  // namespace
