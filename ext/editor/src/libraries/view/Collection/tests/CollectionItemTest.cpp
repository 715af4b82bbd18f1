#include "CollectionTestBench.h"

#include "view/Collection/ButtonItem.h"
#include "view/Collection/CollectionItemBase.h"

#include <gtest/gtest.h>

#include <EventLoop.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>

using EditorCollection::CollectionItemBase;

namespace {

QColor pixelAt(CollectionTestBench& bench, const QGraphicsItem* item, QPointF local) {
    const QImage shot = bench.view->viewport()->grab().toImage();
    return shot.pixelColor(bench.view->mapFromScene(item->mapToScene(local)));
}

}  // namespace

TEST(CollectionItem, StatusEnablesTheButtonsAndTheBadge) {
    CollectionTestBench bench;
    struct Case {
        int status;
        bool favorite;
        bool remove;
        bool badge;
    };
    for (const Case& c : std::vector<Case>{{0, false, false, false}, {7, true, false, false},
                                           {15, true, true, false}, {19, false, false, true}}) {
        CollectionItemBase* item = bench.add("item", c.status);
        EXPECT_EQ(item->favoriteButton()->isEnabled(), c.favorite) << c.status;
        EXPECT_EQ(item->removeButton()->isEnabled(), c.remove) << c.status;
        EXPECT_EQ(!item->newItemPixmap().isNull(), c.badge) << c.status;
        EXPECT_EQ(item->newItemWidth(), c.badge ? 12 : 0) << c.status;
        bench.scene->removeCollectionItem(item);
    }
}

TEST(CollectionItem, ButtonsShowOnHoverAndAMarkedFavouriteStays) {
    CollectionTestBench bench;
    CollectionItemBase* plain = bench.add("plain", 15);
    CollectionItemBase* favorite = bench.add("favourite", 15);
    CollectionItemBase* locked = bench.add("locked", 3);
    bench.scene->toggleFavorite(favorite);
    bench.settle();
    for (CollectionItemBase* item : {plain, favorite, locked})
        item->updateButtonsVisibility();
    EXPECT_FALSE(plain->favoriteButton()->isVisible());
    EXPECT_FALSE(plain->removeButton()->isVisible());
    EXPECT_TRUE(favorite->favoriteButton()->isVisible());
    EXPECT_FALSE(favorite->removeButton()->isVisible());
    EXPECT_EQ(favorite->favoriteButton()->mode(), QIcon::Selected);

    QTest::mouseMove(bench.view->viewport(), bench.viewportPoint(plain));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return plain->removeButton()->isVisible(); }));
    EXPECT_TRUE(plain->favoriteButton()->isVisible());
    // The grab shows the hover picture of neither button yet (the mouse is
    // on the item), the normal one of each.
    EXPECT_EQ(pixelAt(bench, plain->removeButton(), {8, 8}), QColor(Qt::darkBlue));

    QTest::mouseMove(bench.view->viewport(), bench.viewportPoint(locked));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !plain->removeButton()->isVisible(); }));
    EXPECT_FALSE(locked->favoriteButton()->isVisible());
    EXPECT_FALSE(locked->removeButton()->isVisible());
}

TEST(CollectionItem, ARemovalCountsOnlyWhenReleasedOverTheButton) {
    CollectionTestBench bench;
    CollectionItemBase* item = bench.add("mine", 15);
    bench.settle();
    QSignalSpy removal(item, &CollectionItemBase::removeRequested);
    QTest::mouseMove(bench.view->viewport(), bench.viewportPoint(item));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return item->removeButton()->isVisible(); }));
    const QPoint button = bench.viewportPoint(item->removeButton());

    // Pressed, then released away from the button: aborted.
    QTest::mousePress(bench.view->viewport(), Qt::LeftButton, {}, button);
    EXPECT_TRUE(item->removeButton()->isPressed());
    EXPECT_EQ(item->removeButton()->mode(), QIcon::Selected);
    QTest::mouseMove(bench.view->viewport(), button + QPoint(40, 30));
    QTest::mouseRelease(bench.view->viewport(), Qt::LeftButton, {}, button + QPoint(40, 30));
    EXPECT_FALSE(item->removeButton()->isPressed());
    EXPECT_EQ(removal.count(), 0);

    QTest::mouseMove(bench.view->viewport(), button);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return item->removeButton()->isVisible(); }));
    QTest::mouseClick(bench.view->viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(removal.count(), 1);
}

TEST(CollectionItem, AClickOnTheItemSelectsIt) {
    CollectionTestBench bench;
    CollectionItemBase* item = bench.add("pick", 3);
    bench.settle();
    QSignalSpy clicks(item, &CollectionItemBase::clicked);
    QTest::mouseClick(bench.view->viewport(), Qt::LeftButton, {}, bench.viewportPoint(item));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(item->isSelected());
}

// A press and a release over the item make a click; a press that moved
// past the drag distance asks for a drag and makes no click, wherever it
// is released; a release off the item makes none either.
TEST(CollectionItem, OnlyAPressReleasedOverTheItemWithoutADragClicks) {
    CollectionTestBench bench;
    CollectionItemBase* item = bench.add("press", 3);
    bench.settle();
    const int distance = QApplication::startDragDistance();
    const qreal right = item->previewSize().width() - 2;
    const qreal middle = item->previewSize().height() / 2.0;
    struct Case {
        const char* name;
        QPointF press;
        QPointF move;
        QPointF release;
        int clicks;
        int drags;
    };
    const Case cases[] = {
        {"released where pressed", {right, middle}, {right, middle}, {right, middle}, 1, 0},
        {"moved a little on the item", {right - 8, middle}, {right - 8 + distance / 2, middle},
         {right - 8 + distance / 2, middle}, 1, 0},
        {"released just off the item", {right, middle}, {right + 4, middle}, {right + 4, middle}, 0, 0},
        {"moved past the drag distance and back", {right - 8, middle}, {right - 8 - distance - 2, middle},
         {right - 8, middle}, 0, 1},
    };
    QWidget* viewport = bench.view->viewport();
    const auto at = [&](QPointF local) { return bench.view->mapFromScene(item->mapToScene(local)); };
    for (const Case& c : cases) {
        QSignalSpy clicks(item, &CollectionItemBase::clicked);
        QSignalSpy drags(item, &CollectionItemBase::dragRequested);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at(c.press));
        QMouseEvent move(QEvent::MouseMove, at(c.move), viewport->mapToGlobal(at(c.move)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(c.release));
        EXPECT_EQ(clicks.count(), c.clicks) << c.name;
        EXPECT_EQ(drags.count(), c.drags) << c.name;
    }
}

TEST(CollectionItem, ReservesItsTextLinesAndDrawsAnOutlineWithoutPreview) {
    CollectionTestBench bench;
    CollectionItemBase* item = bench.add("short", 3);
    CollectionItemBase* pictured = bench.add("pictured", 3);
    QPixmap preview(80, 60);
    preview.fill(Qt::darkGreen);
    pictured->setPreview(preview);
    bench.settle();
    const int line = QFontMetrics(bench.scene->font()).lineSpacing();
    EXPECT_EQ(item->boundingRect(), QRectF(0, 0, 80, 60 + 4 + 2 * line));
    bench.scene->clearSelection();
    QTest::mouseMove(bench.view->viewport(), QPoint(390, 290));
    TestSupport::pumpUntil([&] { return pixelAt(bench, pictured, {40, 30}) == QColor(Qt::darkGreen); });
    ASSERT_EQ(pixelAt(bench, pictured, {40, 30}), QColor(Qt::darkGreen));
    EXPECT_NE(pixelAt(bench, item, {40, 30}), pixelAt(bench, item, {0, 30})) << "an outline, no fill";
}

// The scene files an item under the bounds it last announced, so a new look
// reaches the item's size only when the scene lays the items out again.
TEST(CollectionItem, ItsSizeFollowsTheLookOnlyWhenTheSceneLaysItOut) {
    const struct {
        const char* name;
        std::function<void(CollectionTestBench&)> change;
    } rows[] = {
        {"larger previews",
         [](CollectionTestBench& bench) {
             bench.view->setPreviewWidth(120);
             bench.view->setPreviewHeight(90);
         }},
        {"more text lines", [](CollectionTestBench& bench) { bench.view->setTextStrings(4); }},
        {"a larger font",
         [](CollectionTestBench& bench) {
             QFont font = bench.scene->font();
             font.setPointSizeF(font.pointSizeF() * 3);
             bench.scene->setFont(font);
         }},
    };
    for (const auto& row : rows) {
        CollectionTestBench bench;
        CollectionItemBase* item = bench.add("item", 3);
        bench.settle();
        const QRectF before = item->boundingRect();
        row.change(bench);
        EXPECT_EQ(item->boundingRect(), before) << row.name;
        bench.scene->arrangeItems();
        const int line = QFontMetrics(bench.scene->font()).lineSpacing();
        const QRectF after(0, 0, bench.view->previewWidth(),
                           bench.view->previewHeight() + 4 + bench.view->textStrings() * line);
        EXPECT_NE(after, before) << row.name;
        EXPECT_EQ(item->boundingRect(), after) << row.name;
    }
}

TEST(CollectionItem, TooltipsFollowTheFavouriteState) {
    CollectionTestBench bench;
    CollectionItemBase* item = bench.add("tip", 15);
    item->setDescriptionTag("tip description");
    item->retranslate();
    EXPECT_EQ(item->toolTip(), "tip description");
    EXPECT_EQ(item->favoriteButton()->toolTip(), "Add to favorites");
    EXPECT_EQ(item->removeButton()->toolTip(), "Remove item");
}
