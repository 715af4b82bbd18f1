#include <interface/Serialize/IdTable.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Serialize::IdTable;
using Serialize::ObjectId;

// The table's entries, in id order.
std::map<std::uint64_t, int> entriesOf(const IdTable<int>& table) {
    std::map<std::uint64_t, int> entries;
    table.forEach([&](ObjectId id, int value) { EXPECT_TRUE(entries.emplace(id.value(), value).second); });
    return entries;
}

struct IdPattern {
    std::string name;
    // The id of the i-th key the operations draw from.
    std::function<std::uint64_t(std::uint64_t)> id;
};

void PrintTo(const IdPattern& pattern, std::ostream* out) {
    *out << pattern.name;
}

class IdTableTest : public testing::TestWithParam<IdPattern> {};

// Adds, sets and erases at random, checking each against a std::map: the
// probing and the moves that fill an erased slot must lose or duplicate
// no entry, however the ids fall into the array. Many small sets of ids
// fill small arrays, whose runs of probes now and then wrap around the end.
TEST_P(IdTableTest, KeepsTheEntriesAMapKeeps) {
    std::mt19937 random(7);
    for (const std::uint64_t keys : {7, 12, 30, 600}) {
        const int rounds = keys < 100 ? 100 : 1;
        const int steps = keys < 100 ? 1000 : 20000;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(testing::Message() << keys << " keys, round " << round);
            IdTable<int> table;
            std::map<std::uint64_t, int> expected;
            for (int step = 0; step < steps; ++step) {
                const std::uint64_t key = GetParam().id(random() % keys + round * keys);
                const ObjectId id(key);
                switch (random() % 4) {
                case 0:
                case 1:
                    EXPECT_EQ(table.add(id, step), expected.emplace(key, step).second);
                    break;
                case 2:
                    table.set(id, step);
                    expected[key] = step;
                    break;
                default:
                    table.erase(id);
                    expected.erase(key);
                    break;
                }
                ASSERT_EQ(table.size(), expected.size()) << "at step " << step;
                for (const auto& [other, value] : expected) {
                    const int* found = table.find(ObjectId(other));
                    ASSERT_NE(found, nullptr) << "id " << other << " at step " << step;
                    ASSERT_EQ(*found, value) << "id " << other << " at step " << step;
                }
                ASSERT_EQ(table.find(id) != nullptr, expected.count(key) != 0) << "id " << key << " at step " << step;
            }
            EXPECT_EQ(entriesOf(table), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ids, IdTableTest,
    testing::Values(IdPattern{"InSequence", [](std::uint64_t i) { return i + 1; }},
                    IdPattern{"WithTheNullId", [](std::uint64_t i) { return i; }},
                    IdPattern{"FarApart", [](std::uint64_t i) { return (i + 1) << 40; }},
                    // Ids that share the array's slots as often as chance has it.
                    IdPattern{"AtRandom", [](std::uint64_t i) { return std::mt19937_64(i + 1)(); }}),
    [](const testing::TestParamInfo<IdPattern>& info) { return info.param.name; });

TEST(IdTableTest, RoomMadeAheadKeepsTheEntriesAndAnEmptyTableFindsNothing) {
    IdTable<int> table;
    EXPECT_EQ(table.find(ObjectId(1)), nullptr);
    EXPECT_EQ(table.find(ObjectId()), nullptr);
    table.erase(ObjectId(1));
    EXPECT_EQ(table.size(), 0u);
    for (int i = 1; i <= 100; ++i)
        table.add(ObjectId(std::uint64_t(i)), i);
    table.reserve(100000);
    for (int i = 101; i <= 1000; ++i)
        table.add(ObjectId(std::uint64_t(i)), i);
    EXPECT_EQ(table.size(), 1000u);
    for (int i = 1; i <= 1000; ++i) {
        const int* found = table.find(ObjectId(std::uint64_t(i)));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
    }
    EXPECT_EQ(table.find(ObjectId(1001)), nullptr);
}

}  // namespace
