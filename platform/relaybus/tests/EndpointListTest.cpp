#include <relaybus/EndpointList.h>
#include <relaybus/SubscriberBase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using PubSub::Details::EndpointList;
using PubSub::Details::SubscriberBase;

struct Member : SubscriberBase {
    Member() : PubSub::Agent("Member") {}
};

// The order a dispatch has always visited: a plain list whose removal moves
// the last endpoint into the gap.
struct PlainList {
    void add(SubscriberBase* endpoint) { endpoints.push_back(endpoint); }
    void remove(const SubscriberBase* endpoint) {
        auto it = std::find(endpoints.begin(), endpoints.end(), endpoint);
        if (it == endpoints.end())
            return;
        *it = endpoints.back();
        endpoints.pop_back();
    }
    std::vector<SubscriberBase*> endpoints;
};

std::vector<SubscriberBase*> contents(const EndpointList& list) {
    return {list.begin(), list.end()};
}

struct ListCase {
    std::string name;
    int members;
    std::vector<int> removed;  // in this order
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class EndpointListOrder : public ::testing::TestWithParam<ListCase> {};

TEST_P(EndpointListOrder, RemovalKeepsTheOrderOfThePlainList) {
    const ListCase& c = GetParam();
    std::deque<Member> members(static_cast<std::size_t>(c.members));
    EndpointList list;
    PlainList plain;
    for (Member& m : members) {
        list.add(&m);
        plain.add(&m);
    }
    EXPECT_EQ(contents(list), plain.endpoints) << "before removals";
    for (int index : c.removed) {
        list.remove(&members[static_cast<std::size_t>(index)]);
        plain.remove(&members[static_cast<std::size_t>(index)]);
        ASSERT_EQ(contents(list), plain.endpoints) << "after removing " << index;
    }
    EXPECT_EQ(list.size(), plain.endpoints.size());
    EXPECT_EQ(list.empty(), plain.endpoints.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Removals, EndpointListOrder,
    ::testing::Values(ListCase{"ShortFirstMiddleLast", 5, {0, 2, 4}},
                      ListCase{"ShortAll", 5, {4, 3, 2, 1, 0}},
                      ListCase{"ShortTwiceAndAbsent", 5, {1, 1, 3}},
                      ListCase{"LongFirstMiddleLast", 40, {0, 20, 39}},
                      ListCase{"LongInAddedOrder", 40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                                        18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                                        33, 34, 35, 36, 37, 38, 39}},
                      ListCase{"LongBelowTheShortLength", 40, {39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26,
                                                               25, 24, 23, 22, 21, 20, 5, 0}},
                      ListCase{"LongTwiceAndAbsent", 40, {7, 7, 30, 30}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(EndpointListTest, MixedAddsAndRemovalsMatchThePlainList) {
    std::deque<Member> members(200);
    EndpointList list;
    PlainList plain;
    std::vector<bool> in(members.size(), false);
    std::mt19937 random(7);
    for (int step = 0; step < 5000; ++step) {
        const std::size_t index = random() % members.size();
        if (in[index]) {
            list.remove(&members[index]);
            plain.remove(&members[index]);
        } else {
            list.add(&members[index]);
            plain.add(&members[index]);
        }
        in[index] = !in[index];
        ASSERT_EQ(contents(list), plain.endpoints) << "at step " << step;
    }
}

}  // namespace
