#include <basekit/ProbingTable.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Key {
    long payload = 0;
};

template <class Value>
using AddressMap = Korvel::ProbingTable<const Key*, Value, Korvel::AddressKeys<Key>>;
using Map = AddressMap<std::string>;
using Plain = std::map<const Key*, std::string>;

Plain contents(const Map& map) {
    Plain entries;
    map.forEach([&](const Key* key, const std::string& value) { EXPECT_TRUE(entries.emplace(key, value).second); });
    return entries;
}

// Every key of `keys` is found in the map exactly when the plain map has it,
// with the same value.
void expectSame(const Map& map, const Plain& plain, const std::vector<Key>& keys, const std::string& when) {
    ASSERT_EQ(map.size(), plain.size()) << when;
    ASSERT_EQ(map.empty(), plain.empty()) << when;
    for (const Key& key : keys) {
        const auto expected = plain.find(&key);
        const std::string* found = map.find(&key);
        ASSERT_EQ(found != nullptr, expected != plain.end()) << when << ", key " << &key - keys.data();
        if (found) {
            ASSERT_EQ(*found, expected->second) << when << ", key " << &key - keys.data();
        }
    }
    ASSERT_EQ(contents(map), plain) << when;
}

struct Script {
    std::string name;
    std::size_t keys;
    // Entries in the map at most, then steps of random inserts and erasures.
    std::size_t fill;
    int steps;
};

void PrintTo(const Script& s, std::ostream* os) {
    *os << s.name;
}

class ProbingTableScript : public ::testing::TestWithParam<Script> {};

// Inserting, overwriting and erasing, with the table growing and the
// entries shifting back over erased ones, gives what a plain map gives.
TEST_P(ProbingTableScript, MatchesAPlainMap) {
    const Script& s = GetParam();
    std::vector<Key> keys(s.keys);
    Map map;
    Plain plain;
    std::mt19937 random(11);
    for (int step = 0; step < s.steps; ++step) {
        const Key* key = &keys[random() % keys.size()];
        const std::string value = std::to_string(step);
        const bool erase = plain.size() >= s.fill || (plain.count(key) && random() % 2);
        if (erase) {
            ASSERT_EQ(map.erase(key), plain.erase(key) == 1) << "erase at step " << step;
        } else {
            const auto [slot, made] = map.tryEmplace(key, value);
            const auto [entry, inserted] = plain.emplace(key, value);
            ASSERT_EQ(made, inserted) << "insert at step " << step;
            ASSERT_EQ(*slot, entry->second) << "insert at step " << step;
        }
        if (step % 97 == 0)
            expectSame(map, plain, keys, "at step " + std::to_string(step));
    }
    expectSame(map, plain, keys, "at the end");
    for (const auto& [key, value] : Plain(plain)) {
        ASSERT_TRUE(map.erase(key));
        plain.erase(key);
    }
    expectSame(map, plain, keys, "emptied");
}

INSTANTIATE_TEST_SUITE_P(Scripts, ProbingTableScript,
                         ::testing::Values(Script{"FewKeys", 5, 5, 400}, Script{"SparseTable", 3000, 200, 6000},
                                           Script{"FullTable", 3000, 3000, 20000},
                                           Script{"ChurnAtTheLoadLimit", 1000, 512, 20000}),
                         [](const ::testing::TestParamInfo<Script>& info) { return info.param.name; });

TEST(ProbingTableTest, AnEmptyMapFindsAndErasesNothing) {
    Map map;
    Key key;
    EXPECT_EQ(map.find(&key), nullptr);
    EXPECT_FALSE(map.contains(&key));
    EXPECT_FALSE(map.erase(&key));
    EXPECT_FALSE(map.erase(nullptr));
    EXPECT_TRUE(map.empty());
}

TEST(ProbingTableTest, TheNullAddressIsAKeyLikeAnyOther) {
    Map map;
    Key key;
    EXPECT_TRUE(map.tryEmplace(nullptr, "null").second);
    EXPECT_TRUE(map.tryEmplace(&key, "key").second);
    ASSERT_NE(map.find(nullptr), nullptr);
    EXPECT_EQ(*map.find(nullptr), "null");
    EXPECT_TRUE(map.erase(nullptr));
    EXPECT_FALSE(map.contains(nullptr));
    EXPECT_TRUE(map.contains(&key));
}

TEST(ProbingTableTest, AKnownKeyKeepsItsValue) {
    Map map;
    Key key;
    map.tryEmplace(&key, "first");
    const auto [value, made] = map.tryEmplace(&key, "second");
    EXPECT_FALSE(made);
    EXPECT_EQ(*value, "first");
    EXPECT_EQ(map.size(), 1u);
}

TEST(ProbingTableTest, ErasingFreesTheValueAndClearingEmptiesTheMap) {
    AddressMap<std::shared_ptr<int>> map;
    std::vector<Key> keys(50);
    const auto shared = std::make_shared<int>(1);
    for (const Key& key : keys)
        map.tryEmplace(&key, shared);
    EXPECT_EQ(shared.use_count(), 51);
    map.erase(&keys[3]);
    EXPECT_EQ(shared.use_count(), 50);
    map.clear();
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains(&keys[0]));
    EXPECT_TRUE(map.tryEmplace(&keys[0], shared).second);
}

}  // namespace
