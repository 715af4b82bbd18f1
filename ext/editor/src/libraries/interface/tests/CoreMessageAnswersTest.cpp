#include <interface/EditorCollection/Container.h>
#include <interface/EditorCollection/ContextMenuFetcher.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/EditorCollection/PersistentItemHelper.h>
#include <interface/Effect/EffectHelper.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Resource/Registrator.h>
#include <interface/Transition/Object.h>
#include <interface/Transition/TransitionsPackRequester.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

// The three ways a request is answered: a reply routed by the request's own
// routing object, a handler that writes into the request, or no answer.
// Each test stands a minimal handler beside the real requester.
namespace {

// ---- Replies routed by the request's routing object ----

// Answers collection fetches of kind T like the collection controller.
template <class T>
class CollectionOwner : public PubSub::Subscriber<EditorCollection::GetCollectionRequest<T>>,
                        public PubSub::Publisher<EditorCollection::GetCollectionNotification<T>> {
public:
    CollectionOwner() : PubSub::Agent("CollectionController") { this->subscribeAll(typeid(T).name()); }
    void notify(const EditorCollection::GetCollectionRequest<T>& request) override {
        const auto found = collections.find(request.collectionId);
        if (found != collections.end())
            PubSub::publish(EditorCollection::GetCollectionNotification<T>(request.object, &found->second));
    }
    std::map<std::string, EditorCollection::Container<T>> collections;
};

class ItemFetcherTest : public ::testing::Test {
protected:
    using Items = std::deque<const Transition::Object*>;

    ItemFetcherTest() {
        auto& container = owner.collections["Transitions"];
        container.addItem(&fade, nullptr, {"basic"});
        container.addItem(&push, nullptr, {"motion"});
        container.addItem(&wipe, nullptr, {"basic", "motion"});
    }

    Transition::Object fade{"fade"}, push{"push"}, wipe{"wipe"};
    CollectionOwner<Transition::Object> owner;
};

TEST_F(ItemFetcherTest, ReplyRoutedByTheGlobalItemReachesTheFetcher) {
    const struct {
        const char* collection;
        const char* category;
        Items expected;
    } cases[] = {
        {"Transitions", "", {&fade, &push, &wipe}},
        {"Transitions", "motion", {&push, &wipe}},
        {"Transitions", "unknown category", {}},
        {"Effects", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.collection) + "/" + c.category);
        EditorCollection::ItemFetcher<Transition::Object> fetcher;
        EXPECT_EQ(fetcher.fetchItems(c.collection, c.category), c.expected);
    }
}

TEST_F(ItemFetcherTest, FetcherListensOnlyDuringItsOwnFetch) {
    EditorCollection::ItemFetcher<Transition::Object> fetcher;
    ASSERT_EQ(fetcher.fetchItems("Transitions", "basic"), (Items{&fade, &wipe}));

    // A reply meant for someone else, after the fetch.
    EditorCollection::Container<Transition::Object> other;
    other.addItem(&push, nullptr, {});
    PubSub::publish(EditorCollection::GetCollectionNotification<Transition::Object>(
        EditorCollection::globalItem<Transition::Object>(), &other));

    // Unanswered: the fetcher still holds its own last answer.
    EXPECT_EQ(fetcher.fetchItems("Unknown", ""), (Items{&fade, &wipe}));
}

// Answers saved-item loads and stores of kind T like the persistent-item
// controller; the caller owns what a load hands over.
template <class T>
class SavedItemOwner
    : public PubSub::Subscriber<EditorCollection::LoadPersistentItemRequest<T>,
                                EditorCollection::StorePersistentItemRequest<T>>,
      public PubSub::Publisher<EditorCollection::LoadPersistentItemNotification<T>,
                               EditorCollection::StorePersistentItemNotification<T>> {
public:
    SavedItemOwner() : PubSub::Agent("PersistentItemController") {
        this->subscribeAll(typeid(EditorCollection::PersistentItem<T>).name());
    }
    void notify(const EditorCollection::LoadPersistentItemRequest<T>& request) override {
        loadRoutes.push_back(request.object);
        PubSub::publish(EditorCollection::LoadPersistentItemNotification<T>(request.object, saved[request.folder]));
    }
    void notify(const EditorCollection::StorePersistentItemRequest<T>& request) override {
        PubSub::publish(EditorCollection::StorePersistentItemNotification<T>(request.object,
                                                                              writable.count(request.folder) != 0));
    }
    std::map<std::string, std::deque<EditorCollection::PersistentItem<T>>> saved;
    std::set<std::string> writable;
    std::vector<const EditorCollection::PersistentItem<T>*> loadRoutes;
};

using SavedPreset = EditorCollection::PersistentItem<Overlay::Preset>;

SavedPreset savedPreset(Overlay::Preset* preset, std::string category) {
    SavedPreset item;
    item.item = preset;
    item.collectionId = "Title";
    item.categories = {std::move(category)};
    return item;
}

std::vector<const Overlay::Preset*> presetsOf(const std::deque<SavedPreset>& items) {
    std::vector<const Overlay::Preset*> presets;
    for (const SavedPreset& item : items)
        presets.push_back(item.item);
    return presets;
}

TEST(PersistentItemHelperTest, LoadReturnsTheItemObjectsOfTheReply) {
    Overlay::Preset first, second;
    EditorCollection::PersistentItemHelper<Overlay::Preset> helper;
    std::deque<SavedPreset> loaded;
    {
        SavedItemOwner<Overlay::Preset> owner;
        owner.saved["stock/titles"] = {savedPreset(&first, "a"), savedPreset(&second, "b")};
        loaded = helper.load("stock/titles");
        ASSERT_EQ(owner.loadRoutes.size(), 1u);
        // Routed by an item of the helper's own, not by one of the answer.
        EXPECT_NE(owner.loadRoutes[0], nullptr);
    }
    EXPECT_EQ(presetsOf(loaded), (std::vector<const Overlay::Preset*>{&first, &second}));
    EXPECT_EQ(loaded[1].categories, (std::set<std::string>{"b"}));

    // Nobody answers now: the helper returns its last answer.
    EXPECT_EQ(presetsOf(helper.load("user/titles")), presetsOf(loaded));
    EditorCollection::PersistentItemHelper<Overlay::Preset> fresh;
    EXPECT_TRUE(fresh.load("user/titles").empty());
}

TEST(PersistentItemHelperTest, StoreReturnsTheAnswerForThatItemOnce) {
    Overlay::Preset preset;
    const SavedPreset item = savedPreset(&preset, "category_my_titles");
    EditorCollection::PersistentItemHelper<Overlay::Preset> helper;
    {
        SavedItemOwner<Overlay::Preset> owner;
        owner.writable = {"user/titles/new"};
        EXPECT_TRUE(helper.store(&item, "user/titles/new"));
        EXPECT_FALSE(helper.store(&item, "read-only"));
        EXPECT_TRUE(helper.store(&item, "user/titles/new"));
    }
    // The recorded answer was dropped; an unanswered store fails.
    EXPECT_FALSE(helper.store(&item, "user/titles/new"));
}

// ---- Handlers that write into the request ----

// Holds the packs like the transition registrator.
class PackHolder : public PubSub::Subscriber<Transition::Details::TransitionsPackRequest> {
public:
    PackHolder() : PubSub::Agent("TransitionRegistrator") { subscribeAll(typeid(Transition::Object).name()); }
    void notify(const Transition::Details::TransitionsPackRequest& request) override {
        request.presets = packs[request.pack];
    }
    std::map<Transition::TransitionsPack, std::deque<std::string>> packs;
};

TEST(TransitionsPackRequesterTest, HoldsACopyOfTheListTheHandlerWrote) {
    using Presets = std::deque<std::string>;
    PackHolder holder;
    holder.packs[Transition::Crossfades] = {"Crossfade"};
    holder.packs[Transition::GeometricTransitions] = {"CircleOut", "CircleIn", "Cube"};

    const struct {
        Transition::TransitionsPack pack;
        Presets expected;
    } cases[] = {
        {Transition::Crossfades, {"Crossfade"}},
        {Transition::GeometricTransitions, {"CircleOut", "CircleIn", "Cube"}},
        {Transition::Random, {}},
        {Transition::NoTransition, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        EXPECT_EQ(Transition::TransitionsPackRequester(c.pack).presets, c.expected);
    }

    const Transition::TransitionsPackRequester requester(Transition::Crossfades);
    holder.packs[Transition::Crossfades].push_back("Push - Right");
    EXPECT_EQ(requester.presets, Presets{"Crossfade"});
}

TEST(TransitionsPackRequesterTest, NoHolderMeansNoPresets) {
    EXPECT_TRUE(Transition::TransitionsPackRequester(Transition::Crossfades).presets.empty());
}

// Moves effects out of a list by their identifiers, like the catalogue's
// effect helper; picture-in-picture and static kinds are told by the id.
class EffectListEditor : public PubSub::Subscriber<Effect::Details::RemoveAllPiPEffectsRequest,
                                                   Effect::Details::RemoveAllStaticEffectsRequest> {
public:
    EffectListEditor() : PubSub::Agent("Effect::Helper") { subscribeAll(typeid(Effect::Object).name()); }
    void notify(const Effect::Details::RemoveAllPiPEffectsRequest& request) override { move(request, "pip"); }
    void notify(const Effect::Details::RemoveAllStaticEffectsRequest& request) override { move(request, "static"); }

private:
    static void move(const Effect::Details::EffectListFilterRequest& request, const std::string& id) {
        auto& effects = *request.effects;
        const auto kept = std::stable_partition(effects.begin(), effects.end(),
                                                [&](const Effect::Object* effect) { return effect->id != id; });
        request.removed->insert(request.removed->end(), kept, effects.end());
        effects.erase(kept, effects.end());
    }
};

TEST(EffectHelperTest, RemovalsReturnWhatTheHandlerTookOutInListOrder) {
    using Effects = std::deque<const Effect::Object*>;
    const Effect::Object plain("plain", "p"), pip1("pip", "1"), pip2("pip", "2"), crop("static", "c");
    EffectListEditor editor;
    const PubSub::Agent controller("Media::VideoSourceController");
    Effect::EffectHelper helper(controller);
    EXPECT_EQ(helper.name(), "Media::VideoSourceController");
    EXPECT_FALSE(helper.primary());

    Effects effects{&pip1, &plain, &crop, &pip2};
    EXPECT_EQ(helper.removeAllPiPEffects(effects), (Effects{&pip1, &pip2}));
    EXPECT_EQ(effects, (Effects{&plain, &crop}));
    EXPECT_EQ(helper.removeAllStaticEffects(effects), Effects{&crop});
    EXPECT_EQ(effects, Effects{&plain});

    Effects empty;
    EXPECT_TRUE(helper.removeAllPiPEffects(empty).empty());
    EXPECT_TRUE(empty.empty());
}

// Records the menu requests it gets, like the context-menu controller.
class MenuFiller : public PubSub::Subscriber<EditorCollection::FillContextMenu<Import::Object>> {
public:
    MenuFiller() : PubSub::Agent("ContextMenuController") { subscribeAll(typeid(Import::Object).name()); }
    void notify(const EditorCollection::FillContextMenu<Import::Object>& request) override {
        requests.emplace_back(request.object, request.status);
    }
    std::vector<std::pair<const Import::Object*, int>> requests;
};

TEST(ContextMenuFetcherTest, AsksForTheMenuOfTheItemWithItsStatusBeforeReturning) {
    const Import::Object sample;
    MenuFiller filler;
    const EditorCollection::ContextMenuFetcher<Import::Object> fetcher(&sample, 19, nullptr);
    EXPECT_EQ(filler.requests, (std::vector<std::pair<const Import::Object*, int>>{{&sample, 19}}));
}

// ---- Requests without an answer ----

// Keeps registrations like the resource controller.
class ResourceKeeper : public PubSub::Subscriber<Resource::RegisterRequest> {
public:
    ResourceKeeper() : PubSub::Agent("Resource::Controller") { subscribeAll(typeid(Resource::Object).name()); }
    void notify(const Resource::RegisterRequest& request) override {
        EXPECT_EQ(request.object->releaser, nullptr);
        paths[{request.object->key, request.object->type}] = *request.path;
    }
    std::map<std::pair<std::string, Resource::Object::Type>, QString> paths;
};

TEST(ResourceRegistratorTest, RegistersUnderTheKeyAndTypeOfATemporaryResource) {
    using Type = Resource::Object::Type;
    ResourceKeeper keeper;
    Resource::Registrator registrator;
    EXPECT_EQ(registrator.name(), "Resource::Registrator");
    {
        const Types::String video("pack/sticker.mp4"), image("pack/sticker.png");
        registrator.registerResource("sticker", Type::Video, &video);
        registrator.registerResource("sticker", Type::Image, &image);
    }
    const std::map<std::pair<std::string, Type>, QString> expected{
        {{"sticker", Type::Video}, "pack/sticker.mp4"},
        {{"sticker", Type::Image}, "pack/sticker.png"},
    };
    EXPECT_EQ(keeper.paths, expected);
}

// Follows loaded item objects like the persistent-item controller.
class SavedItemRemover : public PubSub::Subscriber<EditorCollection::RemovePersistentItemRequest<Import::Object>> {
public:
    SavedItemRemover() : PubSub::Agent("PersistentItemController") {}
    void notify(const EditorCollection::RemovePersistentItemRequest<Import::Object>& request) override {
        removed.push_back(request.object);
        unsubscribe(request.object);
    }
    std::vector<const Import::Object*> removed;
};

TEST(PersistentItemHelperTest, RemoveReachesOnlyWhoFollowsTheItemObject) {
    const Import::Object followed, unknown;
    SavedItemRemover remover;
    remover.subscribe(&followed);
    EditorCollection::PersistentItemHelper<Import::Object> helper;
    helper.remove(&unknown);
    helper.remove(&followed);
    helper.remove(&followed);
    EXPECT_EQ(remover.removed, std::vector<const Import::Object*>{&followed});
}

}  // namespace
