#include <stagetools/EditorStylingObject.h>
#include <stagetools/Items/FrameItem.h>
#include <stagetools/Items/PixmapItem.h>
#include <stagetools/SceneHelper.h>
#include <stagetools/SceneTools/CropSceneTool.h>
#include <stagetools/SceneTools/PipSceneTool.h>

#include <sceneframes/GroupDecoration.h>
#include <sceneframes/RotationTool.h>
#include <sceneframes/ScaleTool.h>
#include <scenebase/Transforms.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsSceneWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 360;

::testing::AssertionResult near(const QTransform& expected, const QTransform& actual, double eps = 1e-6) {
    const double e[] = {expected.m11(), expected.m12(), expected.m21(), expected.m22(), expected.dx(), expected.dy()};
    const double a[] = {actual.m11(), actual.m12(), actual.m21(), actual.m22(), actual.dx(), actual.dy()};
    for (int i = 0; i < 6; ++i)
        if (std::abs(e[i] - a[i]) > eps)
            return ::testing::AssertionFailure()
                   << "expected (" << e[0] << ' ' << e[1] << ' ' << e[2] << ' ' << e[3] << ' ' << e[4] << ' ' << e[5]
                   << "), got (" << a[0] << ' ' << a[1] << ' ' << a[2] << ' ' << a[3] << ' ' << a[4] << ' ' << a[5]
                   << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult near(const QRectF& expected, const QRectF& actual, double eps = 1e-6) {
    if (std::abs(expected.x() - actual.x()) > eps || std::abs(expected.y() - actual.y()) > eps ||
        std::abs(expected.width() - actual.width()) > eps || std::abs(expected.height() - actual.height()) > eps)
        return ::testing::AssertionFailure() << "expected (" << expected.x() << ", " << expected.y() << ", "
                                             << expected.width() << " x " << expected.height() << "), got ("
                                             << actual.x() << ", " << actual.y() << ", " << actual.width() << " x "
                                             << actual.height() << ")";
    return ::testing::AssertionSuccess();
}

// The uniform placement of `region` (frame pixels) in the frame: maps the
// unit square onto the region's share of the frame.
QTransform placementOf(const QRectF& region) {
    return QTransform::fromScale(region.width() / kWidth, region.height() / kHeight) *
           QTransform::fromTranslate(region.x() / kWidth, region.y() / kHeight);
}

// A crop keeps the inverse: it maps the cropped region onto the whole frame.
QTransform cropOf(const QRectF& region) { return placementOf(region).inverted(); }

QPixmap picture() {
    QPixmap pixmap(static_cast<int>(kWidth), static_cast<int>(kHeight));
    pixmap.fill(Qt::darkGreen);
    return pixmap;
}

FrameItem* frameItem() {
    auto* frame = new FrameItem;
    frame->setRect(QRectF(0, 0, kWidth, kHeight));
    return frame;
}

// An editing scene of one 640 x 360 frame with styled handles.
struct Canvas {
    QGraphicsScene* scene = new QGraphicsScene(0, 0, kWidth, kHeight);
    SceneHelper helper{scene, nullptr};
    EditorStylingObject styling;

    Canvas() {
        styling.handleSize_ = 8;
        styling.rebuildMap();
        helper.setStylingObject(&styling);
    }

    template <class T>
    QList<T*> all() const {
        QList<T*> found;
        for (QGraphicsItem* item : scene->items())
            if (auto* t = dynamic_cast<T*>(item->toGraphicsObject()); t && t->isVisible())
                found.append(t);
        return found;
    }

    void mouse(QEvent::Type type, const QPointF& at, const QPointF& down) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setButtonDownScenePos(Qt::LeftButton, down);
        QCoreApplication::sendEvent(scene, &event);
    }

    void drag(const QPointF& from, const QPointF& to) {
        mouse(QEvent::GraphicsSceneMousePress, from, from);
        mouse(QEvent::GraphicsSceneMouseMove, (from + to) / 2, from);
        mouse(QEvent::GraphicsSceneMouseMove, to, from);
        mouse(QEvent::GraphicsSceneMouseRelease, to, from);
    }
};

QRectF onScene(const MovableItem* item) { return item->sceneTransform().mapRect(item->contentRect()); }

const QRectF kQuarter(160, 90, 320, 180);  // the middle quarter of the frame

TEST(CropSceneToolTest, LoadingTurnsThePictureUnderAnUprightRectangle) {
    Canvas canvas;
    CropSceneTool tool(CropSceneTool::FreeAspect, nullptr);
    auto* image = new PixmapItem(picture());
    auto* frame = frameItem();
    const QTransform crop = SetRotation(cropOf(kQuarter), 30);
    tool.load(&canvas.helper, image, frame, crop);

    EXPECT_TRUE(near(kQuarter, onScene(frame)));
    EXPECT_FALSE(frame->sceneTransform().isRotating()) << "the rectangle stays upright";
    EXPECT_NEAR(ExtractRotation(image->sceneTransform()), 30, 1e-9);
    const QPointF centre = image->sceneTransform().map(QPointF(kWidth / 2, kHeight / 2));
    EXPECT_NEAR(centre.x(), kWidth / 2, 1e-9) << "turned about its centre";
    EXPECT_NEAR(centre.y(), kHeight / 2, 1e-9);
    EXPECT_FALSE(image->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(frame->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_NEAR(tool.angle(), 30, 1e-9);
    EXPECT_TRUE(near(crop, tool.transform()));
}

struct CropDrag {
    const char* name;
    CropSceneTool::AspectMode mode;
    QPointF from, to;
    QRectF rectangle;  // where the crop rectangle ends up
};

TEST(CropSceneToolTest, HandlesScaleTheRectangleAndTheCropFollows) {
    const CropDrag cases[] = {
        {"free: right edge scales the width", CropSceneTool::FreeAspect, {480, 180}, {560, 200}, {160, 90, 400, 180}},
        {"free: top edge scales the height", CropSceneTool::FreeAspect, {320, 90}, {300, 45}, {160, 45, 320, 225}},
        {"free: a corner keeps the aspect", CropSceneTool::FreeAspect, {480, 270}, {560, 315}, {160, 90, 400, 225}},
        {"fixed: a corner keeps the aspect", CropSceneTool::FixedAspect, {160, 90}, {80, 45}, {80, 45, 400, 225}},
        {"fixed: no edge handle, the press drags the rectangle", CropSceneTool::FixedAspect, {480, 180}, {500, 190},
         {180, 100, 320, 180}},
    };
    for (const CropDrag& c : cases) {
        Canvas canvas;
        CropSceneTool tool(c.mode, nullptr);
        auto* frame = frameItem();
        tool.load(&canvas.helper, new PixmapItem(picture()), frame, SetRotation(cropOf(kQuarter), 10));
        QSignalSpy changed(&tool, &CropSceneTool::changed);
        canvas.drag(c.from, c.to);
        EXPECT_TRUE(near(c.rectangle, onScene(frame))) << c.name;
        EXPECT_EQ(changed.count(), 1) << c.name;
        EXPECT_NEAR(tool.angle(), 10, 1e-9) << c.name << ": the picture keeps its turn";
        EXPECT_TRUE(near(SetRotation(cropOf(c.rectangle), 10), tool.transform())) << c.name;
    }
}

TEST(CropSceneToolTest, HandleSetsFollowTheMode) {
    const struct {
        CropSceneTool::AspectMode mode;
        QList<int> aspectModes;  // of the scale tools, in order
    } cases[] = {{CropSceneTool::FreeAspect, {ScaleTool::FreeAspect, ScaleTool::KeepAspect}},
                 {CropSceneTool::FixedAspect, {ScaleTool::KeepAspect}},
                 {static_cast<CropSceneTool::AspectMode>(7), {}}};
    for (const auto& c : cases) {
        Canvas canvas;
        CropSceneTool tool(c.mode, nullptr);
        auto* frame = frameItem();
        tool.load(&canvas.helper, new PixmapItem(picture()), frame, QTransform());
        const QList<GroupDecoration*> decorations = canvas.all<GroupDecoration>();
        ASSERT_EQ(decorations.size(), 1);
        EXPECT_EQ(decorations[0]->items(), QList<QGraphicsItem*>{frame});
        EXPECT_EQ(decorations[0]->stylingObject(), &canvas.styling);
        QList<int> modes;
        for (DecorationTool* t : decorations[0]->tools())
            modes.append(static_cast<ScaleTool*>(t)->aspectMode());
        EXPECT_EQ(modes, c.aspectModes) << "mode " << c.mode;
    }
}

TEST(CropSceneToolTest, SetAngleReplacesTheTurnAndLeavesTheRectangle) {
    Canvas canvas;
    CropSceneTool tool(CropSceneTool::FreeAspect, nullptr);
    auto* image = new PixmapItem(picture());
    auto* frame = frameItem();
    tool.load(&canvas.helper, image, frame, SetRotation(cropOf(kQuarter), 30));
    QSignalSpy changed(&tool, &CropSceneTool::changed);
    tool.setAngle(-15);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NEAR(tool.angle(), -15, 1e-9);
    const QPointF centre = image->sceneTransform().map(QPointF(kWidth / 2, kHeight / 2));
    EXPECT_NEAR(centre.x(), kWidth / 2, 1e-9);
    EXPECT_NEAR(centre.y(), kHeight / 2, 1e-9);
    EXPECT_TRUE(near(kQuarter, onScene(frame)));
    EXPECT_TRUE(near(SetRotation(cropOf(kQuarter), -15), tool.transform()));
    tool.setAngle(400);
    EXPECT_NEAR(tool.angle(), 40, 1e-9) << "used as given, not clamped";
}

TEST(CropSceneToolTest, ShiftWheelOverTheRectangleReportsAChange) {
    Canvas canvas;
    CropSceneTool tool(CropSceneTool::FreeAspect, nullptr);
    auto* frame = frameItem();
    tool.load(&canvas.helper, new PixmapItem(picture()), frame, cropOf(kQuarter));
    QSignalSpy changed(&tool, &CropSceneTool::changed);
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setDelta(120);
    wheel.setModifiers(Qt::ShiftModifier);
    canvas.scene->sendEvent(frame, &wheel);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NEAR(onScene(frame).width(), 320 * 1.012, 1e-9);
}

TEST(CropSceneToolTest, ResetAndReloadDeleteTheItemsOfTheLoad) {
    Canvas canvas;
    QPointer<PixmapItem> image = new PixmapItem(picture());
    QPointer<FrameItem> frame = frameItem();
    {
        CropSceneTool tool(CropSceneTool::FreeAspect, nullptr);
        tool.reset();  // unloaded: nothing
        tool.load(&canvas.helper, image, frame, QTransform());
        QPointer<PixmapItem> second = new PixmapItem(picture());
        QPointer<FrameItem> secondFrame = frameItem();
        tool.load(&canvas.helper, second, secondFrame, QTransform());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(frame.isNull());
        EXPECT_EQ(canvas.all<GroupDecoration>().size(), 1) << "the first handles went with them";
        image = second;
        frame = secondFrame;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(image.isNull()) << "the destructor resets";
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(canvas.all<GroupDecoration>().isEmpty());
    EXPECT_FALSE(canvas.helper.hasItems());
}

TEST(SceneToolsTest, ToolsOutliveTheirCanvas) {
    CropSceneTool crop(CropSceneTool::FreeAspect, nullptr);
    PipSceneTool pip(PipSceneTool::RotateAndScale, nullptr);
    {
        Canvas canvas;
        crop.load(&canvas.helper, new PixmapItem(picture()), frameItem(), cropOf(kQuarter));
        pip.load(&canvas.helper, frameItem(), placementOf(kQuarter));
    }  // the scene deletes the items
    EXPECT_TRUE(near(QTransform(), crop.transform()));
    EXPECT_EQ(crop.angle(), 0);
    EXPECT_TRUE(near(QTransform(), pip.transform()));
    EXPECT_EQ(pip.angle(), 0);
    crop.setAngle(10);
    pip.setAngle(10);
    crop.reset();
    pip.reset();
}

struct PipFixture {
    Canvas canvas;
    PipSceneTool tool;
    FrameItem* item = frameItem();
    std::unique_ptr<QSignalSpy> changed, angleChanged;

    explicit PipFixture(PipSceneTool::Mode mode, const QTransform& placement = placementOf(kQuarter))
        : tool(mode, nullptr) {
        changed = std::make_unique<QSignalSpy>(&tool, &PipSceneTool::changed);
        angleChanged = std::make_unique<QSignalSpy>(&tool, &PipSceneTool::angleChanged);
        tool.load(&canvas.helper, item, placement);
    }
};

TEST(PipSceneToolTest, LoadPlacesTheItemAndAttachesTheModesHandles) {
    for (const PipSceneTool::Mode mode : {PipSceneTool::RotateAndScale, PipSceneTool::ScaleOnly}) {
        PipFixture f(mode);
        EXPECT_TRUE(near(kQuarter, onScene(f.item))) << mode;
        EXPECT_TRUE(near(placementOf(kQuarter), f.tool.transform())) << mode;
        EXPECT_EQ(f.item->transformOriginPoint(), QPointF(kWidth / 2, kHeight / 2));
        const QList<GroupDecoration*> decorations = f.canvas.all<GroupDecoration>();
        ASSERT_EQ(decorations.size(), 1);
        QList<DecorationTool*> tools = decorations[0]->tools();
        const bool rotates = mode == PipSceneTool::RotateAndScale;
        ASSERT_EQ(tools.size(), rotates ? 3 : 2) << mode;
        EXPECT_EQ(dynamic_cast<RotationTool*>(tools[0]) != nullptr, rotates);
        if (rotates)
            tools.removeFirst();
        EXPECT_EQ(static_cast<ScaleTool*>(tools[0])->aspectMode(), ScaleTool::KeepAspect);
        EXPECT_EQ(static_cast<ScaleTool*>(tools[0])->sections().size(), 4);
        EXPECT_EQ(static_cast<ScaleTool*>(tools[1])->aspectMode(), ScaleTool::FreeAspect);
        EXPECT_EQ(f.angleChanged->count(), rotates ? 1 : 0) << "the editor learns the loaded angle";
        EXPECT_EQ(f.changed->count(), 0);
    }
}

TEST(PipSceneToolTest, HandlesAndDragsMoveTheItemAndReportIt) {
    const struct {
        const char* name;
        QPointF from, to;
        QRectF placed;
    } cases[] = {
        {"corner keeps the aspect", {480, 270}, {560, 315}, {160, 90, 400, 225}},
        {"left edge scales the width", {160, 180}, {80, 150}, {80, 90, 400, 180}},
        {"bottom edge scales the height", {320, 270}, {320, 360}, {160, 90, 320, 270}},
        {"dragging the body moves it", {300, 200}, {340, 220}, {200, 110, 320, 180}},
    };
    for (const auto& c : cases) {
        PipFixture f(PipSceneTool::RotateAndScale);
        f.canvas.drag(c.from, c.to);
        EXPECT_TRUE(near(c.placed, onScene(f.item))) << c.name;
        EXPECT_TRUE(near(placementOf(c.placed), f.tool.transform())) << c.name;
        EXPECT_EQ(f.changed->count(), 1) << c.name;
        EXPECT_EQ(f.angleChanged->count(), 1) << c.name << ": only the one of the load";
    }
}

TEST(PipSceneToolTest, TheRotationHandleAndSetAngleTurnTheItemAboutItsCentre) {
    PipFixture f(PipSceneTool::RotateAndScale);
    f.tool.setAngle(30);
    EXPECT_NEAR(f.tool.angle(), 30, 1e-9);
    EXPECT_EQ(f.angleChanged->count(), 2);
    EXPECT_EQ(f.changed->count(), 1) << "reported as an edit";
    const QPointF centre = f.item->sceneTransform().map(QPointF(kWidth / 2, kHeight / 2));
    EXPECT_NEAR(centre.x(), 320, 1e-9);
    EXPECT_NEAR(centre.y(), 180, 1e-9);
    f.tool.setAngle(-200);
    EXPECT_NEAR(f.tool.angle(), 160, 1e-9) << "the same turn as -200 degrees, not clamped";

    PipFixture g(PipSceneTool::RotateAndScale);
    auto* rotation = dynamic_cast<RotationTool*>(g.canvas.all<GroupDecoration>()[0]->tools()[0]);
    ASSERT_TRUE(rotation);
    const QPointF handle = rotation->handleCentres().value(0);
    const double arm = 180 - handle.y();  // from the pivot, the item's centre
    g.canvas.drag(handle, QPointF(320 + arm, 180));
    EXPECT_NEAR(g.tool.angle(), 90, 1e-6);
    EXPECT_GE(g.angleChanged->count(), 2);
    EXPECT_EQ(g.changed->count(), 1);
    EXPECT_TRUE(near(QRectF(320 - 90, 180 - 160, 180, 320), onScene(g.item)));
}

TEST(PipSceneToolTest, ScaleOnlyHasNoAngle) {
    PipFixture f(PipSceneTool::ScaleOnly);
    f.tool.setAngle(45);
    EXPECT_EQ(f.tool.angle(), 0);
    EXPECT_FALSE(f.item->sceneTransform().isRotating());
    EXPECT_EQ(f.angleChanged->count(), 0);
    EXPECT_EQ(f.changed->count(), 0);
}

TEST(PipSceneToolTest, ReloadingDeletesTheFirstItemThroughTheFirstCanvas) {
    Canvas first;
    Canvas second;
    PipSceneTool tool(PipSceneTool::RotateAndScale, nullptr);
    QPointer<FrameItem> a = frameItem();
    tool.load(&first.helper, a, placementOf(kQuarter));
    QPointer<FrameItem> b = frameItem();
    tool.load(&second.helper, b, QTransform());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(first.all<GroupDecoration>().isEmpty());
    EXPECT_FALSE(first.helper.hasItems());
    ASSERT_FALSE(b.isNull());
    EXPECT_TRUE(near(QTransform(), tool.transform()));

    tool.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(near(QTransform(), tool.transform())) << "unloaded";
    EXPECT_EQ(tool.angle(), 0);
}

}  // namespace
