#include <interface/Types/SharedMap.h>
#include <interface/Types/SharedSet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Map = Types::SharedMap<int, std::string>;
using Model = std::map<int, std::string>;

Model contents(const Map& map) {
    return Model(map.begin(), map.end());
}

Map filled(int count, int step = 1) {
    Map map;
    for (int i = 0; i < count; ++i)
        map[i * step] = std::to_string(i * step);
    return map;
}

// Random edits of a map and of copies taken along the way, each against a
// std::map that has the same edits: every copy ends with its own edits only.
TEST(SharedMapTest, CopiesFollowOnlyTheirOwnEdits) {
    std::mt19937 random(7);
    std::vector<std::pair<Map, Model>> maps(1);
    for (int step = 0; step < 20000; ++step) {
        auto& [map, model] = maps[random() % maps.size()];
        const int key = static_cast<int>(random() % 600);
        switch (random() % 7) {
        case 0:
        case 1:
            map[key] = model[key] = std::to_string(step);
            break;
        case 2:
            EXPECT_EQ(map.erase(key), model.erase(key));
            break;
        case 3: {
            const auto found = map.find(key);
            ASSERT_EQ(found == map.end(), model.count(key) == 0);
            if (found != map.end()) {
                const auto next = map.erase(found);
                const auto expected = model.erase(model.find(key));
                ASSERT_EQ(next == map.end(), expected == model.end());
                if (next != map.end()) {
                    EXPECT_EQ(next->first, expected->first);
                }
            }
            break;
        }
        case 4:
            if (model.count(key))
                map.at(key) += "+", model.at(key) += "+";
            else
                EXPECT_THROW(map.at(key), std::out_of_range);
            break;
        case 5:
            if (maps.size() < 12)
                maps.emplace_back(map, model);
            break;
        default:
            EXPECT_EQ(map.count(key), model.count(key));
            break;
        }
    }
    for (const auto& [map, model] : maps) {
        EXPECT_EQ(contents(map), model);
        EXPECT_EQ(map.size(), model.size());
    }
}

TEST(SharedMapTest, IteratesBothWays) {
    const Map map = filled(300, 3);
    std::vector<int> backwards;
    for (auto it = map.end(); it != map.begin();)
        backwards.push_back((--it)->first);
    ASSERT_EQ(backwards.size(), 300u);
    for (std::size_t i = 0; i < backwards.size(); ++i)
        EXPECT_EQ(backwards[i], static_cast<int>(3 * (299 - i)));
    EXPECT_EQ(std::prev(map.end())->first, 897);
    EXPECT_TRUE(Map().begin() == Map().end());
}

// Like std::map's, an iterator stays on its entry while others come and go,
// chunks split and merge, and a copy of the map writes.
TEST(SharedMapTest, IteratorsKeepTheirEntry) {
    Map map = filled(100, 10);
    auto it = map.find(500);
    const Map copy = map;
    for (int i = 0; i < 1000; ++i)
        map[i * 10 + 5] = "new";
    for (int i = 0; i < 45; ++i)
        map.erase(i * 10);
    ASSERT_EQ(it->first, 500);
    EXPECT_EQ(it->second, "500");
    it->second = "changed";
    EXPECT_EQ(map.at(500), "changed");
    EXPECT_EQ(copy.at(500), "500");
    EXPECT_EQ((++it)->first, 505);
    EXPECT_EQ(std::prev(it, 2)->first, 495);
}

TEST(SharedMapTest, WritesThroughIteratorsStayInTheirCopy) {
    const Map original = filled(500);
    Map copy = original;
    for (auto& [key, value] : copy)
        value = "x";
    for (auto it = copy.begin(); it != copy.end();)
        it = it->first % 2 ? copy.erase(it) : std::next(it);
    EXPECT_EQ(copy.size(), 250u);
    EXPECT_EQ(copy.at(2), "x");
    EXPECT_EQ(contents(original), contents(filled(500)));
}

TEST(SharedMapTest, EqualityComparesContentsNotSharing) {
    const Map a = filled(200);
    Map b = filled(200);
    EXPECT_TRUE(a == b);
    b[5] = "other";
    EXPECT_TRUE(a != b);
    b[5] = "5";
    EXPECT_TRUE(a == b);
    b.erase(199);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(Map() == Map());
}

// (key, before, after) for each difference; missing sides as "-".
using Differences = std::vector<std::tuple<int, std::string, std::string>>;

Differences differences(const Map& before, const Map& after) {
    Differences found;
    Map::forEachDifference(before, after, [&](int key, const std::string* a, const std::string* b) {
        found.emplace_back(key, a ? *a : "-", b ? *b : "-");
    });
    return found;
}

TEST(SharedMapTest, ReportsEachDifference) {
    struct Case {
        const char* name;
        void (*edit)(Map&);
        Differences expected;
    };
    const Case cases[] = {
        {"no edit", [](Map&) {}, {}},
        {"value changed", [](Map& m) { m[70] = "x"; }, {{70, "70", "x"}}},
        {"value set to the same", [](Map& m) { m[70] = "70"; }, {}},
        {"read through a writable iterator", [](Map& m) { (void)m.find(70)->second; }, {}},
        {"key added", [](Map& m) { m[1001] = "y"; }, {{1001, "-", "y"}}},
        {"key erased", [](Map& m) { m.erase(3); }, {{3, "3", "-"}}},
        {"keys on both ends", [](Map& m) { m.erase(0); m[1000] = "e"; }, {{0, "0", "-"}, {1000, "-", "e"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Map before = filled(1000);
        Map after = before;
        c.edit(after);
        EXPECT_EQ(differences(before, after), c.expected);
    }
}

// Chunks that split in the copy still line up with the shared ones after them.
TEST(SharedMapTest, DifferencesAroundSplitChunks) {
    const Map before = filled(1000, 2);
    Map after = before;
    Differences expected;
    for (int k = 401; k < 600; k += 2) {
        after[k] = "n";
        expected.emplace_back(k, "-", "n");
    }
    after[1998] = "z";
    expected.emplace_back(1998, "1998", "z");
    EXPECT_EQ(differences(before, after), expected);

    Differences cleared;
    for (const auto& [key, value] : before)
        cleared.emplace_back(key, value, "-");
    after.clear();
    EXPECT_EQ(differences(before, after), cleared);
}

TEST(SharedMapTest, DifferencesOfUnsharedMaps) {
    Map a = filled(300);
    Map b = filled(300);
    b[150] = "b";
    EXPECT_EQ(differences(a, b), (Differences{{150, "150", "b"}}));
    EXPECT_EQ(differences(Map(), filled(1)), (Differences{{0, "-", "0"}}));
}

// A map filled from sorted entries holds what insertions would make, and
// takes edits as such a map does.
TEST(SharedMapTest, AMapFromSortedEntriesMatchesOneOfInsertions) {
    for (const int count : {0, 1, 32, 33, 200}) {
        const Map inserted = filled(count, 3);
        const Model sorted = contents(inserted);
        Map built = Map::fromSorted(sorted.begin(), sorted.end());
        EXPECT_EQ(built.size(), inserted.size()) << count << " entries";
        EXPECT_EQ(contents(built), sorted) << count << " entries";
        EXPECT_TRUE(built == inserted) << count << " entries";
        EXPECT_EQ(differences(inserted, built), Differences{}) << count << " entries";

        Model model = sorted;
        for (int k = -1; k < 3 * count + 2; k += 5) {
            built[k] = "e";
            model[k] = "e";
        }
        for (int k = 0; k < 3 * count; k += 6) {
            built.erase(k);
            model.erase(k);
        }
        EXPECT_EQ(contents(built), model) << count << " entries";
        EXPECT_EQ(contents(inserted), sorted) << count << " entries: the source stays";
    }
}

// A set copy keeps its elements while the original changes, in order,
// and insert says whether the element was new.
TEST(SharedMapTest, SetCopiesKeepTheirElements) {
    Types::SharedSet<int> set;
    for (int i = 199; i >= 0; --i)
        EXPECT_TRUE(set.insert(i * 3));
    EXPECT_FALSE(set.insert(3));
    const Types::SharedSet<int> copy = set;
    EXPECT_EQ(set.erase(3), 1u);
    EXPECT_EQ(set.erase(4), 0u);
    EXPECT_TRUE(set.insert(4));

    std::set<int> expected;
    for (int i = 0; i < 200; ++i)
        expected.insert(i * 3);
    EXPECT_EQ(std::set<int>(copy.begin(), copy.end()), expected);
    EXPECT_TRUE(std::is_sorted(copy.begin(), copy.end()));
    expected.erase(3);
    expected.insert(4);
    EXPECT_EQ(std::set<int>(set.begin(), set.end()), expected);
    EXPECT_EQ(set.size(), expected.size());
    EXPECT_NE(set, copy);
    EXPECT_EQ(*copy.find(597), 597);
    EXPECT_EQ(copy.find(4), copy.end());
}

}  // namespace
