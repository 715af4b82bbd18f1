#include <logic/EditorCollection/Controller.h>
#include <logic/Effect/Registrator.h>
#include <logic/Transition/Registrator.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A collection scene: asks for the container of its id when built, gives
// it back when destroyed and records what the collection reports.
template <class T>
class Scene : public EditorCollection::View<T> {
public:
    using Container = EditorCollection::Container<T>;
    using Items = typename EditorCollection::View<T>::Items;

    explicit Scene(const std::string& collectionId) : PubSub::Agent("TestScene"), container(new Container) {
        container->collectionId = collectionId;
        this->doAdd(container, false);
        if (!this->collectionIsObserved(container)) {
            // Refused: stop listening for a container that is about to go.
            this->observer.unsubscribe(static_cast<const PubSub::Object*>(container));
            delete container;
            container = nullptr;
        }
    }
    ~Scene() override {
        if (container && this->collectionIsObserved(container))
            this->doRemove(container);
    }

    // Takes the item out of the collection, as the remove action does.
    void removeItem(const T* item) {
        auto chain = this->change(container);
        chain->removeItem(item);
    }
    void setDefaultCategory(const std::string& category) {
        auto chain = this->change(container);
        chain->defaultCategory = category;
    }
    void giveBack() { this->doRemove(container); }

    void itemsChanged(const Container*) override { log.push_back("itemsChanged"); }
    void itemsAdded(const Items& items) override {
        log.push_back("itemsAdded " + std::to_string(items.size()));
        added.insert(added.end(), items.begin(), items.end());
        if (onAdded)
            onAdded(items);
    }
    void itemsRemoved(const Items& items) override {
        log.push_back("itemsRemoved " + std::to_string(items.size()));
        if (onRemoved)
            onRemoved(items);
    }
    void categoriesChanged() override { log.push_back("categoriesChanged"); }
    void itemsStatusChanged() override { log.push_back("itemsStatusChanged"); }
    void itemCategoriesChanged() override { log.push_back("itemCategoriesChanged"); }
    void collectionRemoved() override { log.push_back("collectionRemoved"); }

    Container* container;
    Log log;
    std::vector<const T*> added;
    std::function<void(const Items&)> onRemoved;
    std::function<void(const Items&)> onAdded;
};

// An import item and a preview that tell when they are deleted.
struct Deaths {
    std::vector<std::string> items;
    int images = 0;
};
class TrackedItem : public Import::Object {
public:
    TrackedItem(Deaths* deaths, std::string name) : deaths_(deaths) { tag = std::move(name); }
    ~TrackedItem() override { deaths_->items.push_back(tag); }

private:
    Deaths* deaths_;
};
class TrackedImage : public Types::Image {
public:
    explicit TrackedImage(Deaths* deaths) : deaths_(deaths) {}
    ~TrackedImage() override { ++deaths_->images; }

private:
    Deaths* deaths_;
};

void registerItem(const std::string& id, const Import::Object* item, const Types::Image* image,
                  std::set<std::string> categories, int status) {
    PubSub::publish(EditorCollection::RegisterItemRequest<Import::Object>(id, item, image, std::move(categories), status));
}

template <class T>
std::deque<const T*> fetch(const std::string& id, const std::string& category = {}) {
    return EditorCollection::ItemFetcher<T>().fetchItems(id, category);
}

TEST(CollectionController, TakesOneContainerPerNonEmptyId) {
    EditorCollection::Controller<Import::Object> controller;
    Scene<Import::Object> first(EditorCollection::CollectionID::IMPORTS);
    Scene<Import::Object> second(EditorCollection::CollectionID::IMPORTS);
    Scene<Import::Object> unnamed("");
    ASSERT_NE(first.container, nullptr);
    EXPECT_EQ(second.container, nullptr) << "a second container of one id is refused";
    EXPECT_EQ(unnamed.container, nullptr) << "a container without id is refused";

    registerItem(EditorCollection::CollectionID::IMPORTS, new Import::Object, nullptr, {"user_files"}, 3);
    EXPECT_EQ(fetch<Import::Object>(EditorCollection::CollectionID::IMPORTS).size(), 1u);
}

TEST(CollectionController, RegistersTheRealEffectCataloguesIntoTheirTwoCollections) {
    EditorCollection::Controller<Effect::Object> controller;
    Scene<Effect::Object> video(EditorCollection::CollectionID::EFFECTS_VIDEO);
    Scene<Effect::Object> audio(EditorCollection::CollectionID::EFFECTS_AUDIO);
    Effect::Registrator registrator;
    registrator.registerVideoEffects();
    registrator.registerAudioEffects();

    ASSERT_FALSE(video.container->items.empty());
    ASSERT_FALSE(audio.container->items.empty());
    EXPECT_EQ(video.container->defaultCategory, "category_featured");
    EXPECT_FALSE(video.container->categories.empty());
    EXPECT_TRUE(audio.container->categories.empty());
    for (const auto& [item, status] : video.container->item2status)
        EXPECT_EQ(status, 7) << item->tag;
    for (const auto& [item, status] : audio.container->item2status)
        EXPECT_EQ(status, 3) << item->tag;
    // Each registration reached the scene as its own change.
    const std::set<const Effect::Object*> distinct(video.container->items.begin(), video.container->items.end());
    EXPECT_EQ(std::set<const Effect::Object*>(video.added.begin(), video.added.end()), distinct);
    EXPECT_EQ(std::count(video.log.begin(), video.log.end(), "itemsAdded 1"),
              static_cast<long>(distinct.size()));

    // A fetch reads the same container, in order, by category too.
    const auto all = fetch<Effect::Object>(EditorCollection::CollectionID::EFFECTS_VIDEO);
    EXPECT_TRUE(std::equal(all.begin(), all.end(), video.container->items.begin(), video.container->items.end()));
    const std::string category = video.container->categories.back();
    for (const Effect::Object* item : fetch<Effect::Object>(EditorCollection::CollectionID::EFFECTS_VIDEO, category))
        EXPECT_TRUE(video.container->hasCategory(item, category));
    EXPECT_TRUE(fetch<Effect::Object>(EditorCollection::CollectionID::EFFECTS_VIDEO, "no such category").empty());
    EXPECT_TRUE(fetch<Effect::Object>("Nowhere").empty());
}

TEST(CollectionController, RegistersTheRealTransitionsAndDropsThemWithTheirContainer) {
    auto controller = std::make_unique<EditorCollection::Controller<Transition::Object>>();
    auto scene = std::make_unique<Scene<Transition::Object>>(EditorCollection::CollectionID::TRANSITIONS);
    Transition::Registrator registrator;
    registrator.registerTransitions();
    const auto items = scene->container->items;
    ASSERT_FALSE(items.empty());
    for (const auto& [item, status] : scene->container->item2status)
        EXPECT_EQ(status, 7);
    EXPECT_EQ(fetch<Transition::Object>(EditorCollection::CollectionID::TRANSITIONS).size(), items.size());

    // Giving the container back frees the id for another scene.
    scene.reset();
    EXPECT_TRUE(fetch<Transition::Object>(EditorCollection::CollectionID::TRANSITIONS).empty());
    Scene<Transition::Object> again(EditorCollection::CollectionID::TRANSITIONS);
    EXPECT_NE(again.container, nullptr);
}

TEST(CollectionController, ReportsEachKindOfRegistrationAsItsChange) {
    // Outlives the scene, whose container's items note their deaths in it.
    Deaths deaths;
    EditorCollection::Controller<Import::Object> controller;
    Scene<Import::Object> scene(EditorCollection::CollectionID::IMPORTS);
    auto* item = new TrackedItem(&deaths, "a");
    using Request = std::function<void()>;
    struct Case {
        const char* what;
        Request request;
        Log expected;
    };
    const std::string id = EditorCollection::CollectionID::IMPORTS;
    const std::vector<Case> cases = {
        {"categories", [&] { PubSub::publish(EditorCollection::RegisterCategoriesRequest<Import::Object>(id, {"x", "y", "x"}, "y")); },
         {"categoriesChanged"}},
        {"the same categories", [&] { PubSub::publish(EditorCollection::RegisterCategoriesRequest<Import::Object>(id, {"y"}, "z")); },
         {}},
        {"an item", [&] { registerItem(id, item, nullptr, {"x"}, 3); },
         {"itemsChanged", "itemsAdded 1", "itemsStatusChanged", "itemCategoriesChanged"}},
        {"the item again, other flags", [&] { registerItem(id, item, nullptr, {"x"}, 19); },
         {"itemsChanged", "itemsStatusChanged"}},
        {"a description", [&] { PubSub::publish(EditorCollection::RegisterCategoryDescriptionRequest<Import::Object>(id, "x", "x_desc")); },
         {}},
        {"a new category", [&] { PubSub::publish(EditorCollection::RegisterNewCategoryRequest<Import::Object>(id, "y")); },
         {}},
    };
    for (const Case& c : cases) {
        scene.log.clear();
        c.request();
        EXPECT_EQ(scene.log, c.expected) << c.what;
    }
    const auto& container = *scene.container;
    EXPECT_EQ(container.categories, (std::deque<std::string>{"x", "y"}));
    EXPECT_EQ(container.defaultCategory, "z");
    EXPECT_EQ(container.items.size(), 2u);
    EXPECT_EQ(container.item2status.at(item), 19);
    EXPECT_EQ(container.category2desc.at("x"), "x_desc");
    EXPECT_EQ(container.newCategories, std::set<std::string>{"y"});
    EXPECT_TRUE(deaths.items.empty()) << "owner edits never delete items";
}

TEST(CollectionController, IgnoresARegistrationForAnUnknownCollection) {
    EditorCollection::Controller<Import::Object> controller;
    Scene<Import::Object> scene(EditorCollection::CollectionID::IMPORTS);
    Import::Object stray;
    registerItem("Nowhere", &stray, nullptr, {"x"}, 3);
    PubSub::publish(EditorCollection::RegisterCategoriesRequest<Import::Object>("Nowhere", {"x"}, "x"));
    PubSub::publish(EditorCollection::RegisterNewCategoryRequest<Import::Object>("Nowhere", "x"));
    EXPECT_TRUE(scene.log.empty());
    EXPECT_TRUE(scene.container->items.empty());
    EXPECT_TRUE(scene.container->categories.empty());
    EXPECT_TRUE(scene.container->newCategories.empty());
}

TEST(CollectionController, DeletesWhatAChangeTakesOutAfterTheViewsHeardOfIt) {
    Deaths deaths;
    EditorCollection::Controller<Import::Object> controller;
    Scene<Import::Object> scene(EditorCollection::CollectionID::IMPORTS);
    const std::string id = EditorCollection::CollectionID::IMPORTS;
    auto* gone = new TrackedItem(&deaths, "gone");
    auto* kept = new TrackedItem(&deaths, "kept");
    auto* goneImage = new TrackedImage(&deaths);
    registerItem(id, gone, goneImage, {"x"}, 11);
    registerItem(id, kept, new TrackedImage(&deaths), {"x"}, 3);
    registerItem(id, gone, goneImage, {"x"}, 11);

    std::vector<std::string> seen;
    scene.onRemoved = [&](const auto& items) {
        for (const Import::Object* item : items)
            seen.push_back(item->tag);  // still alive while the views hear of it
    };
    scene.removeItem(gone);
    EXPECT_EQ(seen, (std::vector<std::string>{"gone", "gone"})) << "each occurrence, still alive";
    EXPECT_EQ(deaths.items, std::vector<std::string>{"gone"});
    EXPECT_EQ(deaths.images, 1) << "its preview goes with it, once";
    EXPECT_EQ(scene.container->items, (std::deque<const Import::Object*>{kept}));

    // A change that keeps every item deletes nothing.
    scene.setDefaultCategory("x");
    EXPECT_EQ(deaths.items.size(), 1u);

    // Giving the container back deletes the rest after the removal is heard.
    scene.giveBack();
    EXPECT_EQ(scene.log.back(), "collectionRemoved");
    EXPECT_EQ(deaths.items, (std::vector<std::string>{"gone", "kept"}));
    EXPECT_EQ(deaths.images, 2);
}

// Registrations hand on the previous state without copying the whole
// collection; a change by another view in between, or a registration made
// while the views hear of one, must leave every later state right.
TEST(CollectionController, RegistrationsAroundOtherChangesKeepTheCollectionRight) {
    EditorCollection::Controller<Import::Object> controller;
    Scene<Import::Object> scene(EditorCollection::CollectionID::IMPORTS);
    const std::string id = EditorCollection::CollectionID::IMPORTS;
    const Log oneAdded = {"itemsChanged", "itemsAdded 1", "itemsStatusChanged", "itemCategoriesChanged"};
    using Items = std::deque<const Import::Object*>;
    auto* a = new Import::Object;
    auto* b = new Import::Object;
    auto* c = new Import::Object;
    auto* d = new Import::Object;
    registerItem(id, a, nullptr, {"x"}, 3);
    registerItem(id, b, nullptr, {"y"}, 3);

    scene.removeItem(a);
    scene.log.clear();
    registerItem(id, c, nullptr, {"x"}, 19);
    EXPECT_EQ(scene.log, oneAdded) << "the removed item does not come back";
    EXPECT_EQ(scene.container->items, (Items{b, c}));

    // A view that registers one more item while it hears of a registration.
    bool nested = false;
    scene.onAdded = [&](const auto&) {
        if (!std::exchange(nested, true))
            registerItem(id, d, nullptr, {"y"}, 3);
    };
    auto* e = new Import::Object;
    registerItem(id, e, nullptr, {"x"}, 3);
    scene.onAdded = nullptr;
    EXPECT_EQ(scene.container->items, (Items{b, c, e, d}));
    scene.log.clear();
    auto* f = new Import::Object;
    registerItem(id, f, nullptr, {"y"}, 7);
    EXPECT_EQ(scene.log, oneAdded);
    EXPECT_EQ(scene.added.back(), f);
    const auto& container = *scene.container;
    EXPECT_EQ(container.items, (Items{b, c, e, d, f}));
    EXPECT_EQ(container.item2status, (std::map<const Import::Object*, int>{{b, 3}, {c, 19}, {e, 3}, {d, 3}, {f, 7}}));
    EXPECT_EQ(container.item2categories.at(d), std::set<std::string>{"y"});
}

}  // namespace
