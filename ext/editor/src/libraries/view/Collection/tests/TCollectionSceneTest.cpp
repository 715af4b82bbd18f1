#include "CollectionTestBench.h"

#include "view/Collection/ButtonItem.h"
#include "view/Collection/TCollectionScene.h"

#include <logic/EditorCollection/Controller.h>
#include <logic/Effect/Registrator.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Effect/Object.h>

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using EffectScene = EditorCollection::TCollectionScene<Effect::Object>;

// Hears the requests to delete a user's saved item.
class RemovalRecorder : public PubSub::Subscriber<EditorCollection::RemovePersistentItemRequest<Effect::Object>> {
public:
    RemovalRecorder() : PubSub::Agent("RemovalRecorder") { subscribeAll(typeid(Effect::Object).name()); }
    ~RemovalRecorder() override { unsubscribeAll(typeid(Effect::Object).name()); }
    void notify(const EditorCollection::RemovePersistentItemRequest<Effect::Object>& request) override {
        removed.push_back(request.object);
    }
    std::vector<const Effect::Object*> removed;
};

// The video effects collection of the real catalogue on a shown scene.
class TCollectionSceneTest : public ::testing::Test {
protected:
    TCollectionSceneTest() {
        bench.scene.reset();
        scene = std::make_unique<EffectScene>(bench.view.get(), EditorCollection::CollectionID::EFFECTS_VIDEO,
                                              bench.view.get());
        categoriesUpdated = std::make_unique<QSignalSpy>(scene.get(), &EffectScene::categoriesUpdated);
        registrator.registerVideoEffects();
    }
    ~TCollectionSceneTest() override { scene.reset(); }

    std::set<std::string> shownTags() const {
        std::set<std::string> tags;
        for (const EditorCollection::CollectionItemBase* item : scene->currentItems())
            tags.insert(item->tag());
        return tags;
    }
    std::set<std::string> containerTags(const std::string& category) const {
        std::set<std::string> tags;
        for (const Effect::Object* item : scene->container()->items)
            if (category.empty() || scene->container()->hasCategory(item, category))
                tags.insert(item->tag);
        return tags;
    }

    EditorCollection::Controller<Effect::Object> controller;
    CollectionTestBench bench;
    Effect::Registrator registrator;
    std::unique_ptr<EffectScene> scene;
    std::unique_ptr<QSignalSpy> categoriesUpdated;
};

TEST_F(TCollectionSceneTest, ShowsEveryRegisteredItemUnderItsCategories) {
    ASSERT_NE(scene->container(), nullptr);
    ASSERT_FALSE(scene->container()->items.empty());
    EXPECT_GE(categoriesUpdated->count(), 1);
    EXPECT_EQ(scene->defaultCategory(), "category_featured");
    EXPECT_EQ(scene->categories(), scene->container()->categories);
    EXPECT_EQ(shownTags(), containerTags({}));
    for (const std::string& category : scene->categories()) {
        scene->applyCategoryFilter(category);
        EXPECT_EQ(shownTags(), containerTags(category)) << category;
    }
    for (const Effect::Object* item : scene->container()->items) {
        EditorCollection::CollectionItemBase* graphics = scene->graphicsItem(item);
        ASSERT_NE(graphics, nullptr) << item->tag;
        EXPECT_EQ(graphics->status(), 7);
        EXPECT_TRUE(graphics->favoriteButton()->isEnabled());
        EXPECT_FALSE(graphics->preview().isNull()) << item->tag;
    }
}

TEST_F(TCollectionSceneTest, EveryTileShowsTheCataloguesPictureWithoutACopyOfItsOwn) {
    ASSERT_FALSE(scene->container()->items.empty());
    for (const Effect::Object* item : scene->container()->items) {
        const QImage& picture = *scene->container()->item2image.at(item);
        const QImage shown = scene->graphicsItem(item)->preview().toImage();
        ASSERT_EQ(shown.size(), picture.size()) << item->tag;
        EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), picture.pixel(picture.width() / 2, picture.height() / 2))
            << item->tag;
        EXPECT_EQ(shown.constBits(), picture.constBits()) << item->tag << " holds a copy of the picture";
    }
}

TEST_F(TCollectionSceneTest, DescribesTheChosenCategory) {
    const std::string category = scene->categories().front();
    PubSub::publish(EditorCollection::RegisterCategoryDescriptionRequest<Effect::Object>(
        EditorCollection::CollectionID::EFFECTS_VIDEO, category, "a category text"));
    QSignalSpy described(scene.get(), &EffectScene::descriptionUpdated);
    scene->applyCategoryFilter(category);
    scene->applyCategoryFilter("");
    ASSERT_EQ(described.count(), 2);
    EXPECT_EQ(described[0][0].toString(), "a category text");
    EXPECT_EQ(described[1][0].toString(), "");
}

TEST_F(TCollectionSceneTest, LocatesAnItemInItsCategory) {
    const Effect::Object* item = scene->container()->items.back();
    QSignalSpy category(scene.get(), &EffectScene::categoryRequested);
    QSignalSpy highlight(scene.get(), &EffectScene::itemHighlightRequested);
    PubSub::publish(EditorCollection::LocateItemRequest<Effect::Object>(item));
    ASSERT_EQ(category.count(), 1);
    EXPECT_TRUE(scene->container()->hasCategory(item, category[0][0].toString().toStdString()));
    ASSERT_EQ(highlight.count(), 1);
    EXPECT_EQ(highlight[0][0].value<QGraphicsItem*>(), scene->graphicsItem(item));
}

TEST_F(TCollectionSceneTest, RemovingAnEntryDropsItFromDiskCollectionAndGrid) {
    RemovalRecorder recorder;
    const Effect::Object* item = scene->container()->items.front();
    const std::string tag = item->tag;
    const auto before = scene->container()->items.size();
    scene->removeEntry(item);
    EXPECT_EQ(recorder.removed, std::vector<const Effect::Object*>{item});
    EXPECT_EQ(scene->container()->items.size(), before - 1);
    EXPECT_EQ(scene->graphicsItem(item), nullptr);
    EXPECT_EQ(shownTags().count(tag), 0u);
}

TEST_F(TCollectionSceneTest, OneSceneHoldsACollectionAndGivesItBack) {
    CollectionView otherView;
    EffectScene second(&otherView, EditorCollection::CollectionID::EFFECTS_VIDEO, &otherView);
    EXPECT_EQ(second.container(), nullptr);
    EXPECT_TRUE(second.categories().empty());
    EXPECT_TRUE(second.currentItems().isEmpty());

    scene.reset();
    EXPECT_TRUE(EditorCollection::ItemFetcher<Effect::Object>()
                    .fetchItems(EditorCollection::CollectionID::EFFECTS_VIDEO, {})
                    .empty());
}

}  // namespace
