#include "RecordChannel.h"

#include <interface/Selection/View.h>
#include <interface/Timeline/Clip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Records::Walk;
using ClipSet = Selection::Set<Timeline::Clip>;
using Items = std::set<const Timeline::Clip*>;

// The timeline controller's selection engine: owns every selection set.
class SelectionEngine : public Selection::View<Timeline::Clip> {
public:
    SelectionEngine() : PubSub::Agent("SelectionEngine") { owner.adder.subscribeAll(typeName()); }
    using Selection::View<Timeline::Clip>::doAdd;
    using Selection::View<Timeline::Clip>::doRemove;
};

// A view or controller that reads the selection, or changes it as a whole.
class Follower : public Selection::View<Timeline::Clip> {
public:
    explicit Follower(const char* name) : PubSub::Agent(name) {}

    void select(const ClipSet* set, const std::vector<const Timeline::Clip*>& clips) {
        auto chain = change(set);
        chain->items.clear();
        for (const Timeline::Clip* clip : clips)
            chain->items.insert(clip);
    }

    void selectionChanged(const ClipSet* set, const ClipSet* before, const ClipSet* after) override {
        seen.push_back({before->items, after->items});
    }

    struct Change {
        Items before, after;
        bool operator==(const Change& o) const { return before == o.before && after == o.after; }
    };
    std::vector<Change> seen;
};

TEST(SelectionSetTest, ChangesAskedByOneFollowerReachEveryFollower) {
    SelectionEngine engine;
    ClipSet selection;
    engine.doAdd(&selection, true);
    Follower scene("TimelineScene");
    Follower provider("TimelineProvider");
    scene.selectionObserve(&selection);
    provider.selectionObserve(&selection);
    scene.seen.clear();
    provider.seen.clear();

    Timeline::Clip a, b, c;
    scene.select(&selection, {&b, &a});
    const Items ab{&a, &b};
    EXPECT_EQ(selection.items, ab);
    for (const Follower* f : {&scene, &provider})
        EXPECT_EQ(f->seen, (std::vector<Follower::Change>{{{}, ab}})) << f->seen.size();

    provider.select(&selection, {&c});
    for (const Follower* f : {&scene, &provider})
        EXPECT_EQ(f->seen.back(), (Follower::Change{ab, {&c}}));

    const Serialize::ObjectId id = selection.GetObjectId();
    scene.select(&selection, {});
    EXPECT_TRUE(selection.items.empty());
    EXPECT_EQ(selection.GetObjectId(), id) << "the set keeps its identity through changes";
    engine.doRemove(&selection);
}

TEST(SelectionSetTest, TheSameClipsInAnyOrderMakeEqualSets) {
    Timeline::Clip a, b, c;
    ClipSet first, second;
    for (const Timeline::Clip* clip : {&c, &a, &b})
        first.items.insert(clip);
    for (const Timeline::Clip* clip : {&b, &c, &a, &c})
        second.items.insert(clip);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second.items.size(), 3u);
    EXPECT_TRUE(std::is_sorted(first.items.begin(), first.items.end(), std::less<const Timeline::Clip*>()));

    second.items.erase(&a);
    EXPECT_NE(first, second);
}

TEST(SelectionSetTest, CopiesShareTheClipsUnderAFreshId) {
    Timeline::Clip a;
    ClipSet set;
    set.items.insert(&a);
    const ClipSet copy(set);
    EXPECT_EQ(copy.items, Items{&a});
    EXPECT_NE(copy.GetObjectId(), set.GetObjectId());
}

TEST(SelectionSetTest, ArchivesKeepOnlyTheIdentityAndDumpsListTheClips) {
    Timeline::Clip a, b;
    ClipSet set;
    set.items = {&a, &b};
    EXPECT_EQ(Records::lines(set, Walk::Writing), (std::vector<std::string>{"BodyStart ClipSelectionSet", "BodyEnd"}));

    Records::XmlChannel channel;
    const auto copy = channel.roundTrip(set);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->items.empty());
    EXPECT_EQ(copy->GetNameInArchive(), "ClipSelectionSet");

    const Timeline::Clip* low = std::min<const Timeline::Clip*>(&a, &b, std::less<const Timeline::Clip*>());
    const Timeline::Clip* high = low == &a ? &b : &a;
    std::vector<std::string> expected = {"BodyStart ClipSelectionSet", "Name items", "Array 2"};
    int item = 0;
    for (const Timeline::Clip* clip : {low, high}) {
        ++item;
        expected.insert(expected.end(), {"Item " + std::to_string(item), "Name Data",
                                         "ObjectRef " + std::to_string(clip->GetObjectId().value()), "ItemEnd"});
    }
    expected.insert(expected.end(), {"ArrayEnd", "BodyEnd"});
    EXPECT_EQ(Records::lines(set, Walk::Logging), expected);
}

}  // namespace
