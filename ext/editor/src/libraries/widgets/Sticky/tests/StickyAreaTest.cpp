#include "widgets/Sticky/StickyFreeLine.h"
#include "widgets/Sticky/StickyMagneticLine.h"

#include "StickyScene.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace StickyTest;

namespace {

struct AreaBase : ::testing::Test {
    Scene s;
    StickyMagneticLine line{nullptr};
};

TEST_F(AreaBase, OriginShiftsEveryItemAfterOneLayoutWithTheOldOrigin) {
    auto* a = s.box(0, 0, 100);
    auto* b = s.box(0, 0, 50);
    line.insertItem(point(&line, {}), a, false);
    line.insertItem(point(&line, {}), b, false);
    line.setOrigin(QPointF(10, 5));
    EXPECT_EQ(a->pos(), QPointF(10, 5));
    EXPECT_EQ(b->pos(), QPointF(110, 5));

    a->setPos(999, 999);  // a change within 1e-12 neither relays out nor moves
    line.setOrigin(QPointF(10 + 1e-13, 5));
    EXPECT_EQ(a->pos(), QPointF(999, 999));
}

TEST_F(AreaBase, LayoutLockStopsLayoutAndAnnouncementButNotUpdateHeight) {
    line.setHeightTracking(true);
    QSignalSpy spy(&line, &StickyArea::heightChanged);
    auto* a = s.box(0, 0, 100, 11);
    line.insertItem(point(&line, {}), a, false);
    line.setLayoutLocked(true);
    a->setPos(50, 50);
    line.updateLayout(nullptr);
    EXPECT_EQ(a->pos(), QPointF(50, 50));
    EXPECT_EQ(spy.count(), 0);
    line.updateHeight();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.at(0).at(0).toDouble(), 61);
}

TEST_F(AreaBase, HeightAnnouncedOnlyOnRealChange) {
    line.setHeightTracking(true);
    QSignalSpy spy(&line, &StickyArea::heightChanged);
    auto* a = s.box(0, 0, 100, 1e-13);
    line.insertItem(point(&line, {}), a, false);
    line.updateLayout(nullptr);
    EXPECT_EQ(spy.count(), 0);
    a->setRect(0, 0, 100, 10);
    line.updateLayout(nullptr);
    a->setRect(0, 0, 100, 10 + 1e-12);
    line.updateLayout(nullptr);
    a->setRect(0, 0, 100, 11);
    line.updateLayout(nullptr);
    line.updateLayout(nullptr);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_DOUBLE_EQ(spy.at(1).at(0).toDouble(), 11);
}

TEST_F(AreaBase, MeasuresWidthAndSignedHeight) {
    EXPECT_EQ(line.width(), 0);
    EXPECT_EQ(line.height(), 0);
    StickyFreeLine free(nullptr);
    auto* a = s.box(30, -60, 70, 40);
    free.insertItem(point(&free, {30, -60}, 0), a, false);
    EXPECT_DOUBLE_EQ(free.width(), 100);
    EXPECT_DOUBLE_EQ(free.height(), -20);  // wholly above an origin that grows downwards
    free.setVerticalDirection(StickyArea::Upwards);
    a->setPos(30, -60);
    free.noteItemChanged(a);
    EXPECT_DOUBLE_EQ(free.height(), 60);
}

TEST_F(AreaBase, PlaceholdersAndClear) {
    auto* a = s.box(0, 0, 10);
    auto* b = s.box(0, 0, 10);
    line.insertItem(point(&line, {}), a, true);
    EXPECT_TRUE(line.isPlaceholder(a));
    line.removeItem(a);
    EXPECT_FALSE(line.isPlaceholder(a));
    line.insertItems(point(&line, {}), a, {a, b});
    EXPECT_FALSE(line.isPlaceholder(a));
    EXPECT_FALSE(line.isPlaceholder(b));
    line.clear();
    EXPECT_EQ(line.count(), 0);
    EXPECT_EQ(a->scene(), &s.scene);
}

TEST(ItemOrders, CompareByScenePosition) {
    Scene s;
    auto* a = s.box(10, 5, 1);
    auto* b = s.box(5, 5, 1);
    auto* c = s.box(0, 9, 1);
    EXPECT_TRUE(XOrder()(b, a));
    EXPECT_FALSE(YOrder()(a, b));
    EXPECT_TRUE(YXOrder()(b, a));
    EXPECT_TRUE(YXOrder()(a, c));
    EXPECT_FALSE(YXOrder()(c, b));
}

}  // namespace
