// The fetcher of the transitions collection over the real collection
// controller and catalogue: one synchronous call gives the items in
// collection order, of one category or all, and leaves no subscription.
#include "DialogTestSupport.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/GlobalItem.h>
#include <interface/EditorCollection/ItemFetcher.h>

#include <gtest/gtest.h>

namespace {

using namespace DialogTests;
using Fetcher = EditorCollection::ItemFetcher<Transition::Object>;
using Notification = EditorCollection::GetCollectionNotification<Transition::Object>;

// Counts the answers that reach a fetcher, instead of taking them.
class CountingFetcher : public Fetcher {
public:
    void notify(const Notification&) override { ++answers; }
    int answers = 0;
};

TEST(ItemFetcher, GivesEveryTransitionInCollectionOrder) {
    TransitionCollection transitions;
    const auto items = transitions.items();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(Fetcher().fetchItems(EditorCollection::CollectionID::TRANSITIONS, ""), items);
}

TEST(ItemFetcher, GivesTheItemsOfACategoryInCollectionOrder) {
    TransitionCollection transitions;
    const auto* container = transitions.scene.container;
    ASSERT_FALSE(container->categories.empty());
    for (const auto& category : container->categories) {
        std::deque<const Transition::Object*> expected;
        for (const Transition::Object* item : container->items)
            if (container->item2categories.at(item).count(category))
                expected.push_back(item);
        EXPECT_EQ(Fetcher().fetchItems(EditorCollection::CollectionID::TRANSITIONS, category), expected) << category;
    }
    EXPECT_TRUE(Fetcher().fetchItems(EditorCollection::CollectionID::TRANSITIONS, "no such category").empty());
}

TEST(ItemFetcher, AnUnknownCollectionGivesNothingAndLeavesNoSubscription) {
    TransitionCollection transitions;
    CountingFetcher fetcher;
    EXPECT_TRUE(fetcher.fetchItems("Unknown", "").empty());
    EXPECT_EQ(fetcher.answers, 0);
    PubSub::publish(Notification(EditorCollection::globalItem<Transition::Object>(), transitions.scene.container));
    PubSub::publish(Notification(transitions.items().at(0), transitions.scene.container));
    EXPECT_EQ(fetcher.answers, 0) << "the fetcher hears nothing outside its own request";
}

TEST(ItemFetcher, AnEmptyCollectionGivesNothing) {
    TransitionCollection transitions(false);
    EXPECT_TRUE(Fetcher().fetchItems(EditorCollection::CollectionID::TRANSITIONS, "").empty());
}

TEST(ItemFetcher, TheGlobalItemIsOneObject) {
    const Transition::Object* item = EditorCollection::globalItem<Transition::Object>();
    EXPECT_EQ(item, EditorCollection::globalItem<Transition::Object>());
    EXPECT_TRUE(item->tag.empty());
    EXPECT_TRUE(item->id.empty());
    EXPECT_EQ(item->strategy, Transition::OverlapStrategy::Smart);
}

}  // namespace
