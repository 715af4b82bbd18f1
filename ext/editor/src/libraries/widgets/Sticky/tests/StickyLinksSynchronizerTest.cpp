#include "widgets/Sticky/StickyCompositeArea.h"
#include "widgets/Sticky/StickyFreeLine.h"
#include "widgets/Sticky/StickyLinksSynchronizer.h"
#include "widgets/Sticky/StickyMagneticLine.h"

#include "StickyScene.h"

#include <QtWidgets/QGraphicsLineItem>
#include <QtWidgets/QGraphicsObject>

#include <gtest/gtest.h>

#include <memory>

using namespace StickyTest;

namespace {

// A magnetic master line of clips at y 0 and a free line of slaves at y 100.
struct Links : ::testing::Test {
    Scene s;
    StickyMagneticLine masters{nullptr};
    StickyFreeLine overlays{nullptr};
    std::unique_ptr<StickyLinksSynchronizer> sync = std::make_unique<StickyLinksSynchronizer>(nullptr);
    QGraphicsItem* clipA = s.box(0, 0, 100);
    QGraphicsItem* clipB = s.box(0, 0, 200);

    void SetUp() override {
        overlays.setOrigin({0, 100});
        masters.insertItem(point(&masters, {}), clipA, false);
        masters.insertItem(point(&masters, {}), clipB, false);
        masters.updateLayout(nullptr);
        sync->setMasterStickyArea(&masters);
        sync->addStickyArea(&overlays, false);
    }
    void TearDown() override { sync.reset(); }  // indicators go before the scene

    QGraphicsItem* slave(qreal x, qreal boundsX = 0) {
        auto* item = new QGraphicsRectItem(boundsX, 0, 30, 20);
        item->setPen(Qt::NoPen);
        item->setPos(x, 100);
        s.scene.addItem(item);
        overlays.insertItem(overlays.findStickyPoint({x, 100}, item), item, false);
        sync->connectItem(item);
        return item;
    }
};

struct OffsetCase {
    qreal offset;
    bool visible;
};

class LinkVisibility : public Links, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(LinkVisibility, SlaveFollowsItsMasterAndHidesOutsideIt) {
    QGraphicsItem* s1 = slave(0);
    sync->addLink(s1, clipB, {GetParam().offset, 0});
    EXPECT_EQ(s1->pos().x(), 100 + GetParam().offset);
    EXPECT_EQ(s1->isVisible(), GetParam().visible);
    EXPECT_EQ(sync->slaveIndicator(s1)->isVisible(), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Offsets, LinkVisibility,
                         ::testing::Values(OffsetCase{-10, false}, OffsetCase{0, true}, OffsetCase{199, true},
                                           OffsetCase{200, false}));

TEST_F(Links, LinkedItemFollowsItsMasterAcrossAreas) {
    QGraphicsItem* s1 = slave(0);
    sync->addLink(s1, clipB, {30, 0});
    EXPECT_EQ(s1->pos(), QPointF(130, 100));
    EXPECT_EQ(sync->masterOf(s1), clipB);
    EXPECT_TRUE(sync->slaves(clipB).contains(s1));

    // The master moves to the front of its line.
    masters.moveItem(point(&masters, {}, 0), clipB);
    masters.updateLayout(nullptr);
    sync->restoreSlaves(clipB, {});
    EXPECT_EQ(s1->pos(), QPointF(30, 100));

    // A resize hands the slave a new offset, which stays.
    sync->restoreSlaves(clipB, [](QGraphicsItem*, QPointF const& off) { return off + QPointF(50, 0); });
    EXPECT_EQ(s1->pos(), QPointF(80, 100));
    sync->restoreSlaves(clipB, {});
    EXPECT_EQ(s1->pos(), QPointF(80, 100));

    sync->ignoreRestore(clipB);
    masters.moveItem(point(&masters, {}, 1), clipB);
    masters.updateLayout(nullptr);
    sync->restoreSlaves(clipB, {});
    EXPECT_EQ(s1->pos(), QPointF(80, 100));
}

TEST_F(Links, SnapsByTheSlavesBoundingRectangle) {
    QGraphicsItem* s1 = slave(0, -5);
    sync->addLink(s1, clipB, {30, 0});  // clipB's left edge at 100: asked to snap at 135
    EXPECT_EQ(s1->pos().x(), 135);
}

TEST_F(Links, RelinkKeepsStoredOffsetAndPointsTheIndicatorAtTheNewMaster) {
    QGraphicsItem* s1 = slave(0);
    sync->addLink(s1, clipA, {10, 0});
    QSharedPointer<QGraphicsItem> first = sync->slaveIndicator(s1);
    sync->addLink(s1, clipB, {70, 0});
    EXPECT_EQ(sync->linkMap().value(s1).offset, QPointF(10, 0));
    EXPECT_FALSE(sync->slaves(clipA).contains(s1));
    EXPECT_EQ(s1->pos().x(), 110);
    ASSERT_EQ(sync->slaveIndicator(s1), first) << "one indicator per slave, fitted again";
    auto* line = dynamic_cast<QGraphicsLineItem*>(first.data());
    ASSERT_NE(line, nullptr);
    // Fitted where the slave stood when linked, before it was put back.
    EXPECT_EQ(line->line(), QLineF(10, s1->scenePos().y(), 10, clipB->scenePos().y()));
}

TEST_F(Links, ANewOffsetMovesNothingKeepsTheIndicatorAndHoldsForTheNextRestore) {
    QGraphicsItem* s1 = slave(0);
    QGraphicsItem* s2 = slave(0);
    sync->addLink(s1, clipB, {10, 0});
    sync->addLink(s2, s1, {0, 0});
    const QSharedPointer<QGraphicsItem> indicator = sync->slaveIndicator(s1);
    s1->setPos(140, 100);  // placed by the caller
    sync->setLinkOffset(s1, {40, 0});
    EXPECT_EQ(sync->linkMap().value(s1).offset, QPointF(40, 0));
    EXPECT_EQ(sync->masterOf(s1), clipB);
    EXPECT_EQ(s1->pos().x(), 140);
    EXPECT_EQ(sync->slaveIndicator(s1), indicator);
    EXPECT_TRUE(sync->slaves(s1).contains(s2));
    sync->restoreSlaves(clipB, StickyLinksSynchronizer::PositionFunction());
    EXPECT_EQ(s1->pos().x(), 140);

    QGraphicsItem* loose = slave(60);
    sync->setLinkOffset(loose, {5, 0});
    EXPECT_FALSE(sync->linkMap().contains(loose));
    EXPECT_EQ(loose->pos().x(), 60);
}

TEST_F(Links, BaseIndicatorIsAVerticalLineToTheMaster) {
    QGraphicsItem* s1 = slave(0);
    sync->addLink(s1, clipB, {0, 0});
    clipB->setPos(250, 40);
    s1->setPos(300, 120);
    sync->updateIndicator(s1);
    auto* line = dynamic_cast<QGraphicsLineItem*>(sync->slaveIndicator(s1).data());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->line(), QLineF(300, 120, 300, 40));
    overlays.removeItem(s1);  // into the master line: on no master any more
    masters.insertItem(point(&masters, {}), s1, false);
    sync->updateIndicator(s1);
    EXPECT_TRUE(sync->slaveIndicator(s1).isNull());
}

TEST_F(Links, StoreLinksFindsTheMasterUnderEachItem) {
    QGraphicsItem* s1 = slave(150);
    QGraphicsItem* s2 = slave(20);
    sync->storeLinks();
    EXPECT_EQ(sync->masterOf(s1), clipB);
    EXPECT_EQ(sync->linkMap().value(s1).offset, QPointF(50, 100));
    EXPECT_EQ(sync->masterOf(s2), clipA);

    s1->setPos(s1->pos() + QPointF(1e-13, 0));
    sync->storeLinks();
    EXPECT_EQ(sync->linkMap().value(s1).offset, QPointF(50, 100));

    // A slave dropped into the master line gets no master.
    overlays.removeItem(s2);
    masters.insertItem(point(&masters, {}), s2, false);
    masters.updateLayout(nullptr);
    sync->storeLinks();
    EXPECT_EQ(sync->masterOf(s2), nullptr);
    EXPECT_FALSE(sync->slaves(clipA).contains(s2));
}

TEST_F(Links, CompositeItemsTakeTheirSlotRoot) {
    StickyCompositeArea composite(nullptr);
    StickyFreeLine onClip(nullptr);
    composite.addStickySlot(&onClip, clipB);
    sync->setCompositeStickyArea(&composite);
    auto* sticker = s.box(0, 0, 10);
    composite.insertItem(composite.findStickyPoint({130, 0}, sticker), sticker, false);
    auto better = sync->findBetterMaster(sticker);
    EXPECT_EQ(better.master, clipB);
    EXPECT_EQ(better.offset, QPointF(30, 0));
    EXPECT_EQ(sync->findBetterMaster(clipA).master, nullptr);  // held by an independent area
    composite.removeItem(sticker);
}

TEST_F(Links, DisconnectLeavesNoLinkNamingTheItem) {
    QGraphicsItem* s1 = slave(0);
    QGraphicsItem* s2 = slave(50);
    sync->addLink(s1, clipB, {10, 0});
    sync->addLink(s2, s1, {0, 0});
    sync->connectItem(clipB);

    // The slave goes: its master forgets it.
    sync->disconnectItem(s1);
    overlays.removeItem(s1);
    delete s1;
    EXPECT_FALSE(sync->slaves(clipB).contains(s1));
    EXPECT_EQ(sync->masterOf(s2), nullptr);
    EXPECT_TRUE(sync->slaveIndicator(s2).isNull());
    sync->restoreSlaves(clipB, {});
    sync->updateIndicator(clipB);
    sync->storeLinks();

    // The master goes: its slaves are unlinked.
    sync->addLink(s2, clipB, {0, 0});
    sync->disconnectItem(clipB);
    masters.removeItem(clipB);
    delete clipB;
    EXPECT_EQ(sync->masterOf(s2), nullptr);
    EXPECT_TRUE(sync->slaveIndicator(s2).isNull());
    sync->storeLinks();
    sync->updateIndicator(s2);
}

TEST(LinksLifetime, SceneMayGoBeforeTheSynchronizer) {
    auto scene = std::make_unique<Scene>();
    StickyMagneticLine masters(nullptr);
    StickyFreeLine overlays(nullptr);
    StickyLinksSynchronizer sync(nullptr);
    sync.setMasterStickyArea(&masters);
    sync.addStickyArea(&overlays, false);
    auto* clip = scene->box(0, 0, 100);
    auto* title = scene->box(10, 50, 20);
    masters.insertItem(point(&masters, {}), clip, false);
    overlays.insertItem(point(&overlays, {10, 50}), title, false);
    sync.addLink(title, clip, {10, 0});
    ASSERT_FALSE(sync.slaveIndicator(title).isNull());
    overlays.clear();
    masters.clear();
    scene.reset();  // deletes the indicator with the other items
    sync.resetLinks();
}

// An indicator that is a child object of its slave, counting its deletions.
struct ChildIndicator : QGraphicsObject {
    explicit ChildIndicator(QGraphicsItem* slave, int& deletions) : QGraphicsObject(slave), deletions(deletions) {}
    ~ChildIndicator() override { ++deletions; }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, QStyleOptionGraphicsItem const*, QWidget*) override {}
    int& deletions;
};

// Indicators as children of their slaves; slaves shown wherever they lie.
struct ChildIndicators : StickyLinksSynchronizer {
    using StickyLinksSynchronizer::StickyLinksSynchronizer;
    int deletions = 0;
    QGraphicsItem* createLinkIndicator(QGraphicsItem*, QGraphicsItem* slave) override {
        return new ChildIndicator(slave, deletions);
    }
    bool slaveShown(QGraphicsItem*, QGraphicsItem*, QPointF const&) const override { return true; }
};

TEST(LinksLifetime, IndicatorOfASlaveThatGoesFirstIsDeletedOnce) {
    Scene s;
    StickyMagneticLine masters(nullptr);
    StickyFreeLine overlays(nullptr);
    auto sync = std::make_unique<ChildIndicators>(nullptr);
    sync->setMasterStickyArea(&masters);
    sync->addStickyArea(&overlays, false);
    auto* clip = s.box(0, 0, 100);
    auto* title = s.box(10, 50, 20);
    masters.insertItem(point(&masters, {}), clip, false);
    overlays.insertItem(point(&overlays, {10, 50}), title, false);
    sync->addLink(title, clip, {10, 0});
    ASSERT_FALSE(sync->slaveIndicator(title).isNull());
    overlays.removeItem(title);
    delete title;  // takes its indicator along
    EXPECT_EQ(sync->deletions, 1);
    sync->resetLinks();
    EXPECT_EQ(sync->deletions, 1);

    // Released by the synchronizer while the slave lives: deleted once too.
    auto* other = s.box(20, 50, 20);
    overlays.insertItem(point(&overlays, {20, 50}), other, false);
    sync->addLink(other, clip, {20, 0});
    sync->disconnectItem(other);
    EXPECT_EQ(sync->deletions, 2);
    delete other;
    EXPECT_EQ(sync->deletions, 2);
}

TEST_F(Links, AnOverrideKeepsSlavesOutsideTheirMasterShown) {
    ChildIndicators shown(nullptr);
    shown.setMasterStickyArea(&masters);
    shown.addStickyArea(&overlays, false);
    QGraphicsItem* s1 = slave(0);
    shown.connectItem(s1);
    shown.addLink(s1, clipB, {250, 0});
    EXPECT_EQ(s1->pos().x(), 350);
    EXPECT_TRUE(s1->isVisible());
}

}  // namespace
