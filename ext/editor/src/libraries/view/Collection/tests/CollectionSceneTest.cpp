#include "CollectionTestBench.h"

#include "view/Collection/ButtonItem.h"
#include "view/Collection/CollectionItemBase.h"

#include <settings/Settings.h>

#include <gtest/gtest.h>

#include <EventLoop.h>

#include <algorithm>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QScrollBar>
#include <QtTest/QTest>

using EditorCollection::CollectionItemBase;
using Tags = std::vector<std::string>;

TEST(CollectionNameSortKey, WritesEveryNumberInTenDigits) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"Blur 2", "Blur 0000000002"},
        {"Blur 10", "Blur 0000000010"},
        {"007 x 3y", "0000000007 x 0000000003y"},
        {"big 99999999999", "big 0000000000"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(EditorCollection::nameSortKey(name), key) << name.toStdString();
}

TEST(CollectionScene, SortsByNameWithNumbersByValuePromotionTilesFirst) {
    CollectionTestBench bench;
    for (const char* name : {"Zoom 10", "Zoom 2", "Zoom 3", "Apple", "Zoom 1"})
        bench.add(name);
    auto* promoB = new CollectionItemBase(bench.view.get());
    promoB->setNameTag("zz promo");
    auto* promoA = new CollectionItemBase(bench.view.get());
    promoA->setNameTag("aa promo");
    bench.scene->addPromoItem(promoB, {});
    bench.scene->addPromoItem(promoA, {});
    bench.settle();
    EXPECT_EQ(bench.visibleTags(), (Tags{"zz promo", "aa promo", "Apple", "Zoom 1", "Zoom 2", "Zoom 3", "Zoom 10"}));

    // The grid flows left to right from the margins and wraps at the view's width.
    const QList<CollectionItemBase*> shown = bench.scene->currentItems();
    EXPECT_EQ(shown[0]->pos(), QPointF(5, 6));
    EXPECT_EQ(shown[1]->pos(), QPointF(5 + 80 + 10, 6));
    EXPECT_GT(shown.last()->pos().y(), 6);
    EXPECT_TRUE(bench.scene->sceneRect().contains(QRectF(bench.view->contentsRect())));
}

TEST(CollectionScene, FiltersCombineAndDisabledItemsNeverShow) {
    CollectionTestBench bench;
    bench.add("xabcx", 7, {"a"});
    bench.add("ab c", 7, {"a", "b"});
    CollectionItemBase* favorite = bench.add("ABC fav", 7, {"b"});
    CollectionItemBase* disabled = bench.add("abc off", 7, {"a"});
    disabled->setEnabled(false);
    bench.scene->toggleFavorite(favorite);
    bench.scene->toggleFavorite(disabled);
    bench.settle();

    struct Case {
        std::string category;
        QString name;
        bool favorites;
        Tags shown;
    };
    const std::vector<Case> cases = {
        {"", "", false, {"ABC fav", "ab c", "xabcx"}},
        {"a", "", false, {"ab c", "xabcx"}},
        {"", "ABC", false, {"ABC fav", "xabcx"}},
        {"b", "abc", false, {"ABC fav"}},
        {"", "", true, {"ABC fav"}},
        {"a", "", true, {}},
        {"missing", "", false, {}},
    };
    for (const Case& c : cases) {
        bench.scene->applyFavoritesFilter(c.favorites);
        bench.scene->applyNameFilter(c.name);
        bench.scene->applyCategoryFilter(c.category);
        Tags shown = bench.visibleTags();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown) << c.category << " " << c.name.toStdString() << " " << c.favorites;
    }
    EXPECT_EQ(bench.scene->descriptions, static_cast<int>(cases.size()));
}

TEST(CollectionScene, AnEmptySceneKeepsItsRectangle) {
    CollectionTestBench bench;
    const QRectF before = bench.scene->sceneRect();
    bench.scene->arrangeItems();
    bench.view->resize(500, 200);
    EXPECT_EQ(bench.scene->sceneRect(), before);
}

TEST(CollectionScene, FavouritesReachTheSettingsAtEveryChangeAndComeBack) {
    CollectionTestBench bench;
    bench.scene.reset();
    Settings::setFavoriteItems(QStringLiteral("Effects"), {QStringLiteral("gone item")});
    bench.recreateScene();
    CollectionItemBase* blur = bench.add("Blur");
    CollectionItemBase* glow = bench.add("Glow");
    bench.settle();
    bench.scene->applyFavoritesFilter(true);
    EXPECT_TRUE(bench.visibleTags().empty());
    bench.scene->applyFavoritesFilter(false);

    // A click on the favourite button of the hovered item.
    QTest::mouseMove(bench.view->viewport(), bench.viewportPoint(glow));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return glow->favoriteButton()->isVisible(); }));
    QSignalSpy toggled(glow, &CollectionItemBase::favoriteToggled);
    QTest::mouseClick(bench.view->viewport(), Qt::LeftButton, {}, bench.viewportPoint(glow->favoriteButton()));
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_TRUE(glow->favoriteButton()->isMarked());
    EXPECT_EQ(glow->favoriteButton()->toolTip(), "Remove from favorites");
    // On disk at once, as a killed process would leave it; unknown tags stay.
    EXPECT_EQ(bench.storedFavorites(), (QStringList{"Glow", "gone item"}));

    bench.scene->applyFavoritesFilter(true);
    EXPECT_EQ(bench.visibleTags(), Tags{"Glow"});
    bench.scene->toggleFavorite(glow);
    EXPECT_TRUE(bench.visibleTags().empty()) << "an item taken out leaves the favourites view at once";
    EXPECT_EQ(bench.storedFavorites(), QStringList{"gone item"});
    bench.scene->applyFavoritesFilter(false);
    bench.scene->toggleFavorite(blur);
    EXPECT_EQ(bench.visibleTags(), (Tags{"Blur", "Glow"}));

    // A new scene of the collection marks the stored favourites.
    bench.recreateScene();
    CollectionItemBase* again = bench.add("Blur");
    EXPECT_TRUE(again->favoriteButton()->isMarked());
    EXPECT_EQ(bench.scene->favoriteTags(), (std::set<std::string>{"Blur", "gone item"}));
}

TEST(CollectionScene, RemovingAnItemTakesItOutOfEveryList) {
    CollectionTestBench bench;
    CollectionItemBase* a = bench.add("a", 7, {"x"});
    bench.add("b", 7, {"x"});
    bench.settle();
    bench.scene->removeCollectionItem(a);
    bench.scene->applyCategoryFilter("x");
    EXPECT_EQ(bench.visibleTags(), Tags{"b"});
    EXPECT_EQ(bench.scene->items().size(), 3) << "b and its two buttons";
}

TEST(CollectionScene, SelectingAnItemScrollsTheViewToIt) {
    CollectionTestBench bench;
    CollectionItemBase* last = nullptr;
    for (int i = 0; i < 40; ++i)
        last = bench.add("Item " + std::to_string(i));
    bench.settle();
    ASSERT_EQ(bench.scene->currentItems().last(), last);
    EXPECT_EQ(bench.view->verticalScrollBar()->value(), 0);
    bench.scene->selectCollectionItem(last);
    EXPECT_TRUE(last->isSelected());
    EXPECT_GT(bench.view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(bench.view->viewport()->rect().contains(bench.viewportPoint(last)));
}

TEST(CollectionScene, RetranslatingRenewsTextsCategoriesAndDescription) {
    CollectionTestBench bench;
    CollectionItemBase* item = bench.add("Blur");
    item->setDescriptionTag("Blur description");
    QSignalSpy categories(bench.scene.get(), &EditorCollection::CollectionSceneBase::categoriesUpdated);
    const int descriptions = bench.scene->descriptions;
    bench.scene->retranslate();
    EXPECT_EQ(categories.count(), 1);
    EXPECT_EQ(bench.scene->descriptions, descriptions + 1);
    EXPECT_EQ(item->toolTip(), "Blur description");
}
