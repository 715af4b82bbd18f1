#include <interface/Effect/Object.h>
#include <interface/EditorCollection/View.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using Container = EditorCollection::Container<Effect::Object>;

// Owns containers and edits them as owner, as the collection controller
// does for its register requests.
class Controller : public EditorCollection::View<Effect::Object> {
public:
    Controller() : PubSub::Agent("CollectionController") {}
    void own(Container* container) { doAdd(container, true); }
    void drop(const Container* container) { doRemove(container); }
    void edit(const Container* container, const std::function<void(Container&)>& edit) {
        auto chain = change(container);
        edit(*chain);
    }
};

// A collection scene that records the item callbacks.
class Scene : public EditorCollection::View<Effect::Object> {
public:
    Scene(Log* log, const std::map<const Effect::Object*, std::string>* names)
        : PubSub::Agent("EffectScene"), log_(log), names_(names) {}
    void follow(const Container* container) { collectionObserve(container); }

    void itemsChanged(const Container* container) override {
        log_->push_back(container == followed ? "itemsChanged" : "itemsChanged of another container");
    }
    void itemsAdded(const Items& items) override { log_->push_back("itemsAdded " + list(items)); }
    void itemsRemoved(const Items& items) override { log_->push_back("itemsRemoved " + list(items)); }
    void categoriesChanged() override { log_->push_back("categoriesChanged"); }
    void itemsStatusChanged() override { log_->push_back("itemsStatusChanged"); }
    void itemCategoriesChanged() override { log_->push_back("itemCategoriesChanged"); }

    const Container* followed = nullptr;

private:
    std::string list(const Items& items) const {
        std::string text;
        for (const Effect::Object* item : items)
            text += names_->at(item);
        return text;
    }

    Log* log_;
    const std::map<const Effect::Object*, std::string>* names_;
};

class CollectionViewTest : public ::testing::Test {
protected:
    CollectionViewTest() : names{{&a, "a"}, {&b, "b"}, {&c, "c"}}, scene(&log, &names) {
        container.collectionId = "Effects";
        container.items = {&a, &b};
        container.categories = {"Blur"};
        container.item2categories = {{&a, {"Blur"}}, {&b, {"Blur"}}};
        container.item2status = {{&a, 1}, {&b, 0}};
        scene.followed = &container;
    }

    Effect::Object a, b, c;
    std::map<const Effect::Object*, std::string> names;
    Container container;
    Controller controller;
    Log log;
    Scene scene;
};

TEST_F(CollectionViewTest, ArrivalReportsEverythingAddedAndDepartureEverythingRemoved) {
    controller.own(&container);
    scene.follow(&container);
    EXPECT_EQ(log, (Log{"itemsChanged", "itemsAdded ab", "categoriesChanged", "itemsStatusChanged",
                        "itemCategoriesChanged"}));
    log.clear();
    controller.drop(&container);
    EXPECT_EQ(log, (Log{"itemsChanged", "itemsRemoved ab", "categoriesChanged", "itemsStatusChanged",
                        "itemCategoriesChanged"}));
}

TEST_F(CollectionViewTest, ALongChangeReportsTheSameAsAShortOne) {
    // Twenty items named A to T; the change drops the first ten but one,
    // keeps the rest and adds c and a twice after them.
    std::vector<Effect::Object> many(20);
    Container shown = container;
    shown.items.clear();
    for (std::size_t i = 0; i < many.size(); ++i) {
        names[&many[i]] = std::string(1, static_cast<char>('A' + i));
        shown.items.push_back(&many[i]);
    }
    scene.followed = &shown;
    controller.own(&shown);
    scene.follow(&shown);
    log.clear();
    controller.edit(&shown, [&](Container& edited) {
        edited.items.erase(edited.items.begin(), edited.items.begin() + 10);
        edited.items.push_back(&many[3]);
        for (const Effect::Object* item : {&c, &a, &c})
            edited.items.push_back(item);
    });
    EXPECT_EQ(log, (Log{"itemsChanged", "itemsAdded cac", "itemsRemoved ABCEFGHIJ"}));
    controller.drop(&shown);
}

TEST_F(CollectionViewTest, ChangeReportsWhatDiffersBetweenOldAndNew) {
    struct Case {
        const char* name;
        std::function<void(Container&)> edit;
        Log expected;
    };
    const Case cases[] = {
        {"a new item with status and categories",
         [&](Container& edited) {
             edited.items.push_back(&c);
             edited.item2status[&c] = 1;
             edited.item2categories[&c] = {"Blur"};
         },
         {"itemsChanged", "itemsAdded c", "itemsStatusChanged", "itemCategoriesChanged"}},
        {"a new item listed twice", [&](Container& edited) { edited.items = {&c, &a, &b, &c}; },
         {"itemsChanged", "itemsAdded cc"}},
        {"an item registered again", [&](Container& edited) { edited.items.push_back(&a); }, {"itemsChanged"}},
        {"a reordering", [&](Container& edited) { edited.items = {&b, &a}; }, {"itemsChanged"}},
        {"an item removed",
         [&](Container& edited) {
             edited.items = {&b};
             edited.item2status.erase(&a);
         },
         {"itemsChanged", "itemsRemoved a", "itemsStatusChanged"}},
        {"items swapped for others", [&](Container& edited) { edited.items = {&c}; },
         {"itemsChanged", "itemsAdded c", "itemsRemoved ab"}},
        {"a category added", [&](Container& edited) { edited.categories.push_back("Color"); },
         {"categoriesChanged"}},
        {"a status value", [&](Container& edited) { edited.item2status[&b] = 1; }, {"itemsStatusChanged"}},
        {"an item's categories", [&](Container& edited) { edited.item2categories[&b] = {"Color"}; },
         {"itemCategoriesChanged"}},
        {"fields without callbacks",
         [&](Container& edited) {
             edited.defaultCategory = "Blur";
             edited.category2desc["Blur"] = "BlurDescription";
             edited.newCategories.insert("Blur");
             edited.item2image[&a] = nullptr;
             edited.collectionId = "EffectsAudio";
         },
         {}},
    };
    for (const Case& test : cases) {
        Container shown = container;
        scene.followed = &shown;
        controller.own(&shown);
        scene.follow(&shown);
        log.clear();
        controller.edit(&shown, test.edit);
        EXPECT_EQ(log, test.expected) << test.name;
        controller.drop(&shown);
    }
}

}  // namespace
