#include "ScaledItem.h"

#include <stagetools/SceneHelper.h>

#include <sceneframes/StylingObject.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SceneHelperTest : public ::testing::Test {
protected:
    QGraphicsScene* scene = new QGraphicsScene;
    SceneHelper helper{scene, nullptr};
};

TEST_F(SceneHelperTest, OwnsItsSceneAndTracksTheItemsAddedThroughIt) {
    EXPECT_EQ(scene->parent(), &helper);
    QSignalSpy added(&helper, &SceneHelper::itemAdded);
    QSignalSpy removed(&helper, &SceneHelper::itemRemoved);
    QGraphicsRectItem item(0, 0, 5, 5);

    helper.addItem(nullptr);
    EXPECT_EQ(added.count(), 0);
    helper.addItem(&item);
    helper.addItem(&item);
    EXPECT_EQ(added.count(), 2) << "each add is signalled";
    EXPECT_EQ(item.scene(), scene);
    EXPECT_TRUE(helper.hasItems());

    helper.removeItem(&item);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(item.scene(), nullptr) << "the caller owns it again";
    EXPECT_FALSE(helper.hasItems()) << "one entry for the item added twice";
    helper.removeItem(&item);
    EXPECT_EQ(removed.count(), 1) << "an untracked item is left alone";
}

TEST_F(SceneHelperTest, ClearTakesEveryItemOffWithoutDeletingIt) {
    QGraphicsRectItem first(0, 0, 5, 5), second(0, 0, 5, 5);
    helper.addItem(&first);
    helper.addItem(&second);
    QSignalSpy cleared(&helper, &SceneHelper::sceneCleared);

    helper.clear();

    EXPECT_EQ(cleared.count(), 1);
    EXPECT_FALSE(helper.hasItems());
    EXPECT_TRUE(scene->items().isEmpty());
}

TEST_F(SceneHelperTest, DeleteItemLaterDeletesOnlyTrackedItems) {
    QPointer<ScaledItem> tracked = new ScaledItem;
    QPointer<ScaledItem> direct = new ScaledItem;
    helper.addItem(tracked);
    scene->addItem(direct);
    QSignalSpy removed(&helper, &SceneHelper::itemRemoved);

    helper.deleteItemLater(direct);
    helper.deleteItemLater(tracked);

    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(tracked->isVisible());
    EXPECT_FALSE(helper.hasItems());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tracked.isNull());
    ASSERT_FALSE(direct.isNull()) << "an item added to the scene directly stays";
    EXPECT_TRUE(direct->isVisible());
}

TEST_F(SceneHelperTest, ItemsWithAViewScaleSlotFollowTheViewScale) {
    ScaledItem item;
    helper.setViewScale(2);
    helper.addItem(&item);
    helper.addItem(&item);
    helper.setViewScale(0.5);
    EXPECT_EQ(item.scales, (QList<qreal>{2, 2, 0.5}));
    helper.removeItem(&item);
}

TEST_F(SceneHelperTest, SceneTimeSignalsChangesAndEveryZero) {
    QSignalSpy times(&helper, &SceneHelper::sceneTimeChanged);
    for (const SceneHelper::Time t : {0, 0, 5, 5, 7})
        helper.setSceneTime(t);
    ASSERT_EQ(times.count(), 4);
    EXPECT_EQ(times[0][0].value<SceneHelper::Time>(), 0);
    EXPECT_EQ(times[2][0].value<SceneHelper::Time>(), 5);
    EXPECT_EQ(times[3][0].value<SceneHelper::Time>(), 7);
    EXPECT_EQ(helper.sceneTime(), 7);
}

TEST_F(SceneHelperTest, PaddingSignalsOnlyBeyondTheFuzzyTolerance) {
    QSignalSpy paddings(&helper, &SceneHelper::viewPaddingChanged);
    helper.setViewPadding(10);
    helper.setViewPadding(10 * (1 + 1e-14));
    helper.setViewPadding(10.5);
    EXPECT_EQ(paddings.count(), 2);
    EXPECT_DOUBLE_EQ(helper.viewPadding(), 10.5);
}

TEST_F(SceneHelperTest, BackgroundIsSignalledEveryTime) {
    QSignalSpy backgrounds(&helper, &SceneHelper::sceneBackgroundChanged);
    QPixmap picture(4, 3);
    helper.setSceneBackground(picture);
    helper.setSceneBackground(picture);
    EXPECT_EQ(backgrounds.count(), 2);
    EXPECT_EQ(helper.sceneBackground().size(), QSize(4, 3));
}

TEST_F(SceneHelperTest, TheStylingObjectIsForgottenWhenDestroyed) {
    auto styling = std::make_unique<StylingObject>();
    helper.setStylingObject(styling.get());
    EXPECT_EQ(helper.stylingObject(), styling.get());
    styling.reset();
    EXPECT_EQ(helper.stylingObject(), nullptr);
}

}  // namespace
