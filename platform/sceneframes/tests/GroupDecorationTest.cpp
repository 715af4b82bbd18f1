#include <sceneframes/GroupDecoration.h>
#include <sceneframes/RotationTool.h>
#include <sceneframes/ScaleTool.h>
#include <sceneframes/StylingObject.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A movable 100 x 50 box.
class Box : public QGraphicsObject {
public:
    Box() { setFlag(ItemIsMovable); }
    QRectF boundingRect() const override { return QRectF(0, 0, 100, 50); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->fillRect(boundingRect(), Qt::red);
    }
};

::testing::AssertionResult near(const QPointF& expected, const QPointF& actual, double eps = 1e-6) {
    if (std::abs(expected.x() - actual.x()) > eps || std::abs(expected.y() - actual.y()) > eps)
        return ::testing::AssertionFailure() << "expected (" << expected.x() << ", " << expected.y() << "), got ("
                                             << actual.x() << ", " << actual.y() << ")";
    return ::testing::AssertionSuccess();
}

struct Fixture {
    QGraphicsScene scene;
    Box* box = new Box;
    GroupDecoration* decoration = new GroupDecoration;
    int edits = 0;

    Fixture() {
        scene.setSceneRect(-200, -200, 600, 600);
        scene.addItem(box);
        scene.addItem(decoration);
        QObject::connect(decoration, &GroupDecoration::contentEdited, [this] { ++edits; });
    }

    void use(const QList<DecorationTool*>& tools) {
        decoration->setTools(tools);
        decoration->setItems({box});
    }

    void mouse(QEvent::Type type, const QPointF& at) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setButtonDownScenePos(Qt::LeftButton, at);
        QCoreApplication::sendEvent(&scene, &event);
    }

    void dragFromTo(const QPointF& from, const QPointF& to) {
        mouse(QEvent::GraphicsSceneMousePress, from);
        mouse(QEvent::GraphicsSceneMouseMove, (from + to) / 2);
        mouse(QEvent::GraphicsSceneMouseMove, to);
        mouse(QEvent::GraphicsSceneMouseRelease, to);
    }

    QPointF scenePoint(double x, double y) const { return box->sceneTransform().map(QPointF(x, y)); }
};

const QList<Qt::WindowFrameSection> kCorners = {Qt::TopLeftSection, Qt::TopRightSection, Qt::BottomRightSection,
                                                Qt::BottomLeftSection};
const QList<Qt::WindowFrameSection> kEdges = {Qt::TopSection, Qt::RightSection, Qt::BottomSection, Qt::LeftSection};

TEST(ScaleTool, HandlesSitOnTheSections) {
    Fixture f;
    auto* corners = new ScaleTool(kCorners, ScaleTool::KeepAspect, f.decoration);
    auto* edges = new ScaleTool(kEdges, ScaleTool::FreeAspect, f.decoration);
    f.use({corners, edges});
    EXPECT_EQ((QVector<QPointF>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}), corners->handleCentres());
    EXPECT_EQ((QVector<QPointF>{{50, 0}, {100, 25}, {50, 50}, {0, 25}}), edges->handleCentres());
}

struct ScaleCase {
    const char* name;
    QList<Qt::WindowFrameSection> sections;
    int mode;
    QPointF from, to;
    QPointF fixedLocal;    // a point of the box that must not move
    QPointF movedLocal;    // a point of the box ...
    QPointF movedTo;       // ... and where it must land
};

TEST(ScaleTool, DraggingAHandleScalesTheItem) {
    const ScaleCase cases[] = {
        {"corner keeping aspect", kCorners, ScaleTool::KeepAspect, {100, 50}, {200, 100}, {0, 0}, {100, 50}, {200, 100}},
        {"corner keeping aspect off the diagonal", kCorners, ScaleTool::KeepAspect, {100, 50}, {200, 50}, {0, 0},
         {100, 50}, {180, 90}},
        {"free corner", kCorners, ScaleTool::FreeAspect, {0, 0}, {-50, 20}, {100, 50}, {0, 0}, {-50, 20}},
        {"free right edge", kEdges, ScaleTool::FreeAspect, {100, 25}, {150, 80}, {0, 0}, {100, 50}, {150, 50}},
        {"free top edge", kEdges, ScaleTool::FreeAspect, {50, 0}, {0, -50}, {0, 50}, {100, 0}, {100, -50}},
        {"edge keeping aspect", kEdges, ScaleTool::KeepAspect, {100, 25}, {200, 25}, {0, 25}, {100, 50}, {200, 75}},
    };
    for (const ScaleCase& c : cases) {
        Fixture f;
        f.use({new ScaleTool(c.sections, c.mode, f.decoration)});
        f.dragFromTo(c.from, c.to);
        EXPECT_TRUE(near(c.fixedLocal, f.scenePoint(c.fixedLocal.x(), c.fixedLocal.y()))) << c.name;
        EXPECT_TRUE(near(c.movedTo, f.scenePoint(c.movedLocal.x(), c.movedLocal.y()))) << c.name;
        EXPECT_EQ(1, f.edits) << c.name;
        EXPECT_EQ(QPointF(0, 0), f.box->pos()) << c.name << ": the item did not move instead";
    }
}

TEST(ScaleTool, ScalesATurnedItemAlongItsOwnAxes) {
    Fixture f;
    f.box->setTransform(QTransform().rotate(90));  // local x runs down the scene
    f.use({new ScaleTool(kEdges, ScaleTool::FreeAspect, f.decoration)});
    const QPointF right = f.scenePoint(100, 25);
    EXPECT_TRUE(near(QPointF(-25, 100), right));
    f.dragFromTo(right, QPointF(-25, 150));
    EXPECT_TRUE(near(QPointF(-50, 150), f.scenePoint(100, 50)));
    EXPECT_TRUE(near(QPointF(0, 0), f.scenePoint(0, 0)));
}

TEST(ScaleTool, PressBesideTheHandlesLeavesTheItemToItsOwnDrag) {
    Fixture f;
    f.use({new ScaleTool(kCorners, ScaleTool::KeepAspect, f.decoration)});
    f.dragFromTo(QPointF(50, 25), QPointF(70, 35));
    EXPECT_EQ(QPointF(20, 10), f.box->pos());
    EXPECT_TRUE(f.box->transform().isIdentity());
    EXPECT_EQ(0, f.edits);
}

TEST(GroupDecoration, FollowsItsItem) {
    Fixture f;
    auto* tool = new ScaleTool({Qt::BottomRightSection}, ScaleTool::KeepAspect, f.decoration);
    f.use({tool});
    f.box->setPos(20, 10);
    EXPECT_EQ(QVector<QPointF>{QPointF(120, 60)}, tool->handleCentres());
    f.box->setTransform(QTransform::fromScale(2, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(QVector<QPointF>{QPointF(220, 110)}, tool->handleCentres());
    // The moved and scaled box is scaled from where it is now.
    f.dragFromTo(QPointF(220, 110), QPointF(420, 210));
    EXPECT_TRUE(near(QPointF(420, 210), f.scenePoint(100, 50)));
    EXPECT_TRUE(near(QPointF(20, 10), f.scenePoint(0, 0)));
}

// The scene's index files an item under the bounds it had when it last
// announced a change; bounds that move without notice leave an entry behind
// that the scene reads after the item is gone.
TEST(GroupDecoration, ToolBoundsMoveOnlyWithNotice) {
    Fixture f;
    auto* tool = new ScaleTool(kCorners, ScaleTool::KeepAspect, f.decoration);
    f.use({tool});
    ASSERT_TRUE(f.scene.items(f.scene.sceneRect()).contains(tool)) << "the query builds the index";
    const QRectF before = tool->boundingRect();
    {
        const QSignalBlocker quiet(f.box);
        f.box->setPos(150, 150);
        EXPECT_EQ(tool->boundingRect(), before) << "the lead moved, but no sync told the scene";
    }
    f.decoration->sync();
    EXPECT_NE(tool->boundingRect(), before);
    f.scene.removeItem(f.decoration);
    const std::unique_ptr<GroupDecoration> removed(f.decoration);
    EXPECT_FALSE(f.scene.items(f.scene.sceneRect()).contains(tool)) << "the scene lists the tool where it was";
}

TEST(GroupDecoration, HandleSizeFollowsStylingAndViewScale) {
    struct BigHandles : StylingObject {
        int handleSize() const override { return 20; }
    } styling;
    Fixture f;
    auto* tool = new ScaleTool({Qt::BottomRightSection}, ScaleTool::KeepAspect, f.decoration);
    f.use({tool});
    EXPECT_TRUE(tool->shape().contains(QPointF(103, 53)));
    EXPECT_FALSE(tool->shape().contains(QPointF(108, 58)));
    f.decoration->setStylingObject(&styling);
    EXPECT_TRUE(tool->shape().contains(QPointF(108, 58)));
    f.decoration->setViewScale(4.0);  // 20 device pixels are 5 scene units
    EXPECT_FALSE(tool->shape().contains(QPointF(103, 53)));
    EXPECT_TRUE(tool->shape().contains(QPointF(102, 52)));
}

TEST(GroupDecoration, ClearForgetsItemsAndTools) {
    Fixture f;
    auto* tool = new ScaleTool(kCorners, ScaleTool::KeepAspect, f.decoration);
    f.use({tool});
    f.decoration->clear();
    EXPECT_TRUE(f.decoration->items().isEmpty());
    EXPECT_TRUE(f.decoration->tools().isEmpty());
    f.dragFromTo(QPointF(100, 50), QPointF(200, 100));
    EXPECT_TRUE(f.box->transform().isIdentity());
    EXPECT_EQ(0, f.edits);
}

TEST(GroupDecoration, DeletedItemIsDropped) {
    Fixture f;
    auto* tool = new ScaleTool(kCorners, ScaleTool::KeepAspect, f.decoration);
    f.use({tool});
    delete f.box;
    EXPECT_TRUE(f.decoration->items().isEmpty());
    EXPECT_TRUE(tool->handleCentres().isEmpty());
}

TEST(RotationTool, DraggingTheHandleTurnsAboutTheCentre) {
    Fixture f;
    auto* tool = new RotationTool(f.decoration);
    f.use({tool});
    int turns = 0;
    QObject::connect(tool, &RotationTool::angleChanged, [&] { ++turns; });
    ASSERT_EQ(1, tool->handleCentres().size());
    const QPointF handle = tool->handleCentres().first();
    EXPECT_DOUBLE_EQ(50.0, handle.x());
    EXPECT_LT(handle.y(), 0.0) << "above the top edge";

    // From straight above the centre to straight right of it: a quarter turn.
    f.dragFromTo(handle, QPointF(150, 25));
    EXPECT_NEAR(90.0, tool->angle(), 1e-9);
    EXPECT_TRUE(near(QPointF(50, 25), f.scenePoint(50, 25)));
    EXPECT_GE(turns, 1);
    EXPECT_EQ(1, f.edits);
}

TEST(RotationTool, SetAngleReplacesTheTurn) {
    Fixture f;
    auto* tool = new RotationTool(f.decoration);
    f.box->setTransform(QTransform::fromScale(2, 1));
    f.use({tool});
    int turns = 0;
    QObject::connect(tool, &RotationTool::angleChanged, [&] { ++turns; });
    const QPointF centre = f.scenePoint(50, 25);
    tool->setAngle(30);
    EXPECT_NEAR(30.0, tool->angle(), 1e-9);
    tool->setAngle(-45);
    EXPECT_NEAR(-45.0, tool->angle(), 1e-9);
    EXPECT_TRUE(near(centre, f.scenePoint(50, 25)));
    EXPECT_EQ(2, turns);
    EXPECT_EQ(2, f.edits);
    tool->setAngle(-45);
    EXPECT_EQ(2, turns);
    EXPECT_EQ(2, f.edits);
}

TEST(RotationTool, WithoutItemsThereIsNoAngle) {
    Fixture f;
    auto* tool = new RotationTool(f.decoration);
    f.decoration->setTools({tool});
    tool->setAngle(20);
    EXPECT_EQ(0.0, tool->angle());
    EXPECT_TRUE(tool->handleCentres().isEmpty());
}

}  // namespace
