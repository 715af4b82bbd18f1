#include "widgets/Sticky/StickyMagneticLine.h"
#include "widgets/Sticky/StickyMoveController.h"
#include "widgets/Sticky/StickyMultiLine.h"

#include "StickyScene.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsView>

#include <gtest/gtest.h>

using namespace StickyTest;

namespace {

// Two magnetic lines, one above the other, with three 100-wide items on the
// upper one, dragged by real mouse events through a view.
struct MoveController : ::testing::Test {
    Scene s;
    QGraphicsView view{&s.scene};
    StickyMagneticLine upper{nullptr};
    StickyMagneticLine lower{nullptr};
    StickyMoveController* controller = new StickyMoveController(nullptr);
    std::vector<QGraphicsItem*> items;
    int oldDistance = QApplication::startDragDistance();

    void SetUp() override {
        QApplication::setStartDragDistance(5);
        s.scene.setSceneRect(0, 0, 800, 600);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(820, 620);
        view.show();
        s.scene.addItem(controller);
        lower.setOrigin({0, 200});
        controller->connectStickyArea(&upper);
        controller->connectStickyArea(&lower);
        for (int i = 0; i < 3; ++i)
            items.push_back(add(&upper));
        upper.updateLayout(nullptr);
    }
    void TearDown() override { QApplication::setStartDragDistance(oldDistance); }

    QGraphicsItem* add(StickyArea* area) {
        auto* item = s.box(0, 0, 100);
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        area->insertItem(point(area, {}), item, false);
        controller->connectItem(item);
        return item;
    }
    void remove(QGraphicsItem* item) {
        if (StickyArea* area = controller->findArea(item))
            area->removeItem(item);
        controller->disconnectItem(item);
        delete item;
    }

    void send(QEvent::Type type, QPointF scenePos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QPoint const local = view.mapFromScene(scenePos);
        QMouseEvent event(type, local, view.viewport()->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    void press(QPointF p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void move(QPointF p) { send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF p) { send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
};

TEST_F(MoveController, MovesWithinTheDragDistanceAreSwallowed) {
    QSignalSpy started(controller, &StickyMoveController::dragStarted);
    press({150, 10});
    move({153, 12});
    EXPECT_EQ(items[1]->pos(), QPointF(100, 0));
    EXPECT_EQ(started.count(), 0);
    EXPECT_FALSE(controller->dragInProgress());
    move({154, 12});
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(controller->dragInProgress());
    release({154, 12});
}

// An item that hands its scene events to the controller itself.
class ForwardingBox : public QGraphicsRectItem {
public:
    ForwardingBox(StickyMoveController* controller) : QGraphicsRectItem(0, 0, 100, 20), controller_(controller) {
        setFlags(ItemIsMovable | ItemIsSelectable);
        setPen(Qt::NoPen);
    }
    bool sceneEvent(QEvent* event) override {
        return controller_->forwardedSceneEvent(this, event) || QGraphicsRectItem::sceneEvent(event);
    }

private:
    StickyMoveController* controller_;
};

TEST_F(MoveController, AnItemThatForwardsItsEventsDragsWithoutAFilterUntilDisconnected) {
    auto* box = new ForwardingBox(controller);
    s.scene.addItem(box);
    lower.insertItem(point(&lower, {}), box, false);
    controller->connectItem(box, true);
    lower.updateLayout(nullptr);
    const QPointF at = box->sceneBoundingRect().center();
    press(at);
    move(at + QPointF(3, 0));
    EXPECT_EQ(box->scenePos(), QPointF(0, 200)) << "a move within the drag distance is swallowed";
    move(at + QPointF(40, 0));
    EXPECT_TRUE(controller->dragInProgress());
    release(at + QPointF(40, 0));
    EXPECT_FALSE(controller->dragInProgress());
    EXPECT_TRUE(lower.contains(box));

    controller->disconnectItem(box);
    const QPointF from = box->sceneBoundingRect().center();
    const QPointF placed = box->scenePos();
    press(from);
    move(from + QPointF(3, 0));
    EXPECT_FALSE(controller->dragInProgress());
    EXPECT_EQ(box->scenePos(), placed + QPointF(3, 0)) << "unwatched, the scene moves it at once";
    release(from + QPointF(3, 0));
}

TEST_F(MoveController, RightButtonAndBusyItemsDoNotDrag) {
    items[1]->setData(1, true);
    press({150, 10});
    move({190, 60});
    EXPECT_FALSE(controller->dragInProgress());
    release({190, 60});
    items[1]->setData(1, false);
    send(QEvent::MouseButtonPress, {150, 10}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, {190, 60}, Qt::NoButton, Qt::RightButton);
    EXPECT_FALSE(controller->dragInProgress());
}

TEST_F(MoveController, DragsToTheOtherAreaWithAPlaceholderAndDrops) {
    QSignalSpy targets(controller, &StickyMoveController::targetChanged);
    QSignalSpy finished(controller, &StickyMoveController::dragFinished);
    add(&lower);
    lower.updateLayout(nullptr);
    press({150, 10});
    move({160, 15});
    ASSERT_TRUE(controller->dragInProgress());
    QGraphicsItem* placeholder = controller->placeholder();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(upper.isPlaceholder(placeholder));
    EXPECT_EQ(items[1]->zValue(), 60);
    EXPECT_DOUBLE_EQ(items[1]->opacity(), 0.5);

    move({180, 215});
    move({181, 215});
    EXPECT_EQ(targets.count(), 1);
    EXPECT_EQ(controller->targetPoint().area, &lower);
    EXPECT_TRUE(lower.isPlaceholder(controller->placeholder()));
    EXPECT_FALSE(upper.contains(controller->placeholder()));
    EXPECT_EQ(items[2]->pos(), QPointF(100, 0));  // the upper line closed the gap

    release({181, 215});
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<QList<QGraphicsItem*>>(), QList<QGraphicsItem*>{items[1]});
    EXPECT_TRUE(lower.contains(items[1]));
    EXPECT_EQ(items[1]->pos(), QPointF(100, 200));
    EXPECT_EQ(lower.count(), 2);
    EXPECT_EQ(items[1]->zValue(), 0);
    EXPECT_DOUBLE_EQ(items[1]->opacity(), 1);
    EXPECT_EQ(controller->placeholder(), nullptr);
    EXPECT_EQ(s.scene.items().size(), 5);  // four boxes and the controller
}

TEST_F(MoveController, AbortDropsAtThePlaceholderWithoutFinishing) {
    QSignalSpy finished(controller, &StickyMoveController::dragFinished);
    press({150, 10});
    move({160, 15});
    move({20, 210});
    move({21, 210});
    controller->abortDrag();
    EXPECT_FALSE(controller->dragInProgress());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(lower.contains(items[1]));
    EXPECT_EQ(items[1]->pos(), QPointF(0, 200));
    release({21, 210});
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(MoveController, ReleaseBeforeAnyStepReturnsItemsToTheirPlaces) {
    press({150, 10});
    move({160, 10});
    release({160, 10});
    EXPECT_TRUE(upper.contains(items[1]));
    EXPECT_EQ(items[1]->pos(), QPointF(100, 0));
    EXPECT_EQ(items[2]->pos(), QPointF(200, 0));
}

TEST_F(MoveController, SelectedItemOfAnotherAreaFollowsPinned) {
    QGraphicsItem* other = add(&lower);
    lower.updateLayout(nullptr);
    other->setSelected(true);
    items[1]->setSelected(true);
    press({150, 10});
    move({160, 10});
    EXPECT_FALSE(other->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_EQ(controller->moving(), QList<QGraphicsItem*>{items[1]});
    move({400, 10});
    release({400, 10});
    EXPECT_TRUE(other->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(lower.contains(other));
    EXPECT_EQ(other->pos(), QPointF(0, 200));  // a magnetic line packs it back
}

TEST_F(MoveController, RemovingItemsDuringADragLeavesNothingDangling) {
    QGraphicsItem* other = add(&lower);
    lower.updateLayout(nullptr);
    other->setSelected(true);
    items[1]->setSelected(true);
    QSignalSpy finished(controller, &StickyMoveController::dragFinished);
    press({150, 10});
    move({160, 10});
    move({170, 12});
    remove(other);
    remove(items[0]);
    move({250, 12});
    release({250, 12});
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(upper.count(), 2);

    // The dragged item itself goes: the drag ends at once, as an abort.
    press({50, 10});
    move({60, 10});
    ASSERT_TRUE(controller->dragInProgress());
    QGraphicsItem* dragged = controller->moving().first();
    remove(dragged);
    EXPECT_FALSE(controller->dragInProgress());
    EXPECT_EQ(controller->placeholder(), nullptr);
    EXPECT_EQ(upper.count(), 1);
    move({70, 10});
    release({70, 10});
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(s.scene.items().size(), 2);
}

TEST_F(MoveController, ItemOutsideEveryAreaIsNotDragged) {
    auto* loose = s.box(500, 400, 50);
    loose->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    controller->connectItem(loose);
    press({510, 405});
    move({560, 450});
    EXPECT_FALSE(controller->dragInProgress());
    release({560, 450});
}

// A line that takes no dragged items: with no area to go to, the target stays.
class ClosedLine : public StickyMagneticLine {
public:
    using StickyMagneticLine::StickyMagneticLine;
    bool isAcceptable(QList<QGraphicsItem*> const&) const override { return false; }
};

TEST_F(MoveController, WithoutAnAcceptingAreaTheItemsGoBack) {
    ClosedLine closed(nullptr);
    controller->disconnectStickyArea(&upper);
    controller->disconnectStickyArea(&lower);
    controller->connectStickyArea(&closed);
    for (QGraphicsItem* item : items) {
        upper.removeItem(item);
        closed.insertItem(point(&closed, {}), item, false);
    }
    press({150, 10});
    move({160, 10});
    move({300, 250});
    move({301, 250});
    EXPECT_EQ(controller->targetPoint().area, &closed);
    release({301, 250});
    EXPECT_EQ(*(closed.begin() + 1), items[1]);
    EXPECT_EQ(items[1]->pos(), QPointF(100, 0));
}

class BareLine : public StickyMagneticLine {
public:
    using StickyMagneticLine::StickyMagneticLine;
    bool placeholderNeeded() const override { return false; }
};

TEST_F(MoveController, PlaceholderGoesOverAnAreaThatNeedsNoneAndComesBack) {
    BareLine bare(nullptr);
    bare.setOrigin({0, 400});
    controller->connectStickyArea(&bare);
    press({150, 10});
    move({160, 10});
    ASSERT_NE(controller->placeholder(), nullptr);
    move({100, 410});
    move({101, 410});
    EXPECT_EQ(controller->targetPoint().area, &bare);
    EXPECT_EQ(controller->placeholder(), nullptr);
    EXPECT_EQ(upper.count(), 2);
    move({100, 210});
    move({101, 210});
    EXPECT_EQ(controller->targetPoint().area, &lower);
    ASSERT_NE(controller->placeholder(), nullptr);
    EXPECT_TRUE(lower.isPlaceholder(controller->placeholder()));
    move({100, 410});
    move({101, 410});
    release({101, 410});
    EXPECT_TRUE(bare.contains(items[1]));
    EXPECT_EQ(items[1]->pos(), QPointF(0, 400));
    EXPECT_EQ(s.scene.items().size(), 4);
}

TEST(MoveControllerMultiLine, SelectedItemsAreStackedAroundTheDraggedOne) {
    Scene s;
    QGraphicsView view(&s.scene);
    StickyMultiLine line(nullptr);
    auto* controller = new StickyMoveController(nullptr);
    s.scene.addItem(controller);
    controller->connectStickyArea(&line);
    QList<QGraphicsItem*> items;
    for (qreal x : {0, 200, 400}) {
        auto* item = s.box(x, 0, 100);
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        line.insertItem(line.findStickyPoint({x, 0}, item), item, false);
        controller->connectItem(item);
        item->setSelected(true);
        items.append(item);
    }
    line.storeKeyState();
    line.updateLayout(nullptr);
    QGraphicsSceneMouseEvent moveEvent(QEvent::GraphicsSceneMouseMove);
    moveEvent.setButtons(Qt::LeftButton);
    moveEvent.setButtonDownScreenPos(Qt::LeftButton, QPoint(0, 0));
    moveEvent.setScreenPos(QPoint(40, 0));
    moveEvent.setScenePos(QPointF(240, 10));
    s.scene.sendEvent(items[1], &moveEvent);
    ASSERT_TRUE(controller->dragInProgress());
    EXPECT_EQ(controller->moving().size(), 3);
    controller->abortDrag();
    EXPECT_EQ(line.count(), 3);
    for (QGraphicsItem* a : items)
        for (QGraphicsItem* b : items)
            if (a != b && line.level(a) == line.level(b)) {
                EXPECT_TRUE(a->pos().x() + 100 <= b->pos().x() || b->pos().x() + 100 <= a->pos().x());
            }
}

}  // namespace
