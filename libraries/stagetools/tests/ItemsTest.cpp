#include <stagetools/EditorStylingObject.h>
#include <stagetools/Items/CenterAlignmentItem.h>
#include <stagetools/Items/FrameItem.h>
#include <stagetools/Items/PixmapItem.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsSceneWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Frames red, shades with half-transparent blue, no pen width.
class Styling : public EditorStylingObject {
public:
    Styling() {
        penColor1 = penColor1Highlighted = Qt::red;
        brushColor4 = QColor(0, 0, 255);
        rebuildMap();
    }
};

QImage render(QGraphicsScene& scene, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

QPixmap solid(const QSize& size, const QColor& colour) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

TEST(FrameItemTest, KeepsOnlyTheSizeOfItsRectangle) {
    FrameItem frame;
    frame.setRect(QRectF(10, 10, 100, 50));
    EXPECT_EQ(frame.boundingRect(), QRectF(0, 0, 100, 50));
    EXPECT_EQ(frame.contentRect(), QRectF(0, 0, 100, 50));
    frame.setSize(QSizeF(200, 25));
    EXPECT_EQ(frame.mapRectToScene(frame.boundingRect()), QRectF(0, 0, 200, 25));
}

TEST(FrameItemTest, DrawsOnlyWithAStylingObject) {
    QGraphicsScene scene(0, 0, 40, 40);
    auto* frame = new FrameItem;
    frame->setRect(QRectF(0, 0, 30, 30));
    frame->setPos(5, 5);
    scene.addItem(frame);
    EXPECT_EQ(render(scene, {40, 40}).pixelColor(5, 5).alpha(), 0) << "invisible without styling";

    Styling styling;
    frame->setStylingObject(&styling);
    frame->setGridVisible(true);
    const QImage image = render(scene, {40, 40});
    EXPECT_GT(image.pixelColor(5, 20).red(), 200) << "the outline";
    int ruled = 0;
    for (int y = 6; y < 35; ++y)
        ruled += image.pixelColor(15, y).red() > 200 ? 1 : 0;
    EXPECT_GT(ruled, 8) << "the dashed vertical third";
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0) << "inside, between the rules";
}

TEST(PixmapItemTest, BoundsFollowThePictureAndTheSelectableFlag) {
    PixmapItem empty{QPixmap()};
    EXPECT_TRUE(empty.boundingRect().isNull());
    EXPECT_TRUE(empty.contentRect().isNull());

    QPixmap hiDpi = solid({21, 11}, Qt::white);
    hiDpi.setDevicePixelRatio(2);
    PixmapItem item(hiDpi);
    EXPECT_EQ(item.contentRect(), QRectF(0, 0, 11, 6)) << "halves away from zero";
    EXPECT_EQ(item.boundingRect(), QRectF(-0.5, -0.5, 12, 7));
    item.setFlag(QGraphicsItem::ItemIsSelectable, false);
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 11, 6));
}

TEST(PixmapItemTest, OpacityAppliesToThePictureOnly) {
    QGraphicsScene scene(0, 0, 20, 20);
    auto* item = new PixmapItem(solid({10, 10}, Qt::white));
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    item->setPos(5, 5);
    Styling styling;
    item->setStylingObject(&styling);
    item->setPixmapOpacity(50);
    scene.addItem(item);

    const QImage image = render(scene, {20, 20});
    EXPECT_NEAR(image.pixelColor(10, 10).alpha(), 128, 2) << "the picture at half";
    EXPECT_EQ(image.pixelColor(5, 10).alpha(), 255) << "the frame at full";
}

TEST(PixmapItemTest, ShadesInsideOrOutsideTheCoveringItem) {
    struct Case {
        const char* what;
        PixmapItem::ShadingMode mode;
        bool shaded;
    };
    const Case cases[] = {
        {"inside a cover of the whole picture: everything", PixmapItem::ShadingInside, true},
        {"outside a cover of the whole picture: nothing", PixmapItem::ShadingOutside, false},
    };
    for (const Case& c : cases) {
        QGraphicsScene scene(0, 0, 20, 20);
        auto* item = new PixmapItem(solid({20, 20}, Qt::white));
        item->setBoundsVisible(false);
        Styling styling;
        item->setStylingObject(&styling);
        auto* cover = new FrameItem;
        cover->setRect(QRectF(0, 0, 40, 40));
        cover->setPos(-10, -10);
        scene.addItem(item);
        scene.addItem(cover);
        item->setShading(cover, c.mode);

        const QColor centre = render(scene, {20, 20}).pixelColor(10, 10);
        EXPECT_EQ(centre.blue() > 200 && centre.red() < 50, c.shaded) << c.what << ": " << centre.name().toStdString();
    }
}

TEST(MovableItemTest, SignalsAMoveOnlyWhenReleasedElsewhere) {
    QGraphicsScene scene;
    FrameItem frame;
    scene.addItem(&frame);
    QSignalSpy moved(&frame, &MovableItem::itemMoved);
    for (const QPointF& up : {QPointF(3, 4), QPointF(3, 9)}) {
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setButtonDownScenePos(Qt::LeftButton, QPointF(3, 4));
        release.setScenePos(up);
        scene.sendEvent(&frame, &release);
    }
    EXPECT_EQ(moved.count(), 1);
    scene.removeItem(&frame);
}

TEST(MovableItemTest, AShiftWheelScalesAboutTheCentre) {
    QGraphicsScene scene;
    FrameItem frame;
    scene.addItem(&frame);
    frame.setRect(QRectF(0, 0, 100, 50));
    QSignalSpy changed(&frame, &MovableItem::geometryChanged);
    QGraphicsSceneWheelEvent plain(QEvent::GraphicsSceneWheel);
    plain.setDelta(120);
    scene.sendEvent(&frame, &plain);
    EXPECT_TRUE(frame.transform().isIdentity());
    EXPECT_EQ(changed.count(), 0);

    QGraphicsSceneWheelEvent shifted(QEvent::GraphicsSceneWheel);
    shifted.setDelta(120);
    shifted.setModifiers(Qt::ShiftModifier);
    scene.sendEvent(&frame, &shifted);
    scene.removeItem(&frame);

    EXPECT_EQ(changed.count(), 1);
    EXPECT_NEAR(frame.transform().m11(), 1.012, 1e-12);
    const QPointF centre = frame.mapToParent(QPointF(50, 25));
    EXPECT_NEAR(centre.x(), 50, 1e-9);
    EXPECT_NEAR(centre.y(), 25, 1e-9);
}

TEST(CenterAlignmentItemTest, CentresItsChildBySize) {
    auto* child = new QGraphicsRectItem(0, 0, 40, 20);
    CenterAlignmentItem aligned(child);
    EXPECT_EQ(child->parentItem(), &aligned);
    EXPECT_EQ(aligned.boundingRect(), QRectF(-20.5, -10.5, 41, 21)) << "the rectangle item's pen adds its width";
    child->setRect(0, 0, 60, 10);
    EXPECT_EQ(aligned.boundingRect(), QRectF(-20.5, -10.5, 41, 21)) << "the scene learns of a new size by align";
    aligned.align();
    EXPECT_EQ(child->pos(), QPointF(-30.5, -5.5));
    EXPECT_EQ(aligned.boundingRect(), QRectF(-30.5, -5.5, 61, 11));
}

// The scene's index drops an item only from where its present bounds lie:
// bounds that changed without notice leave the item listed where it was,
// and read after it is deleted.
TEST(PixmapItemTest, TheSceneForgetsAnItemWhoseBoundsChanged) {
    const struct {
        const char* name;
        bool selectable;
        std::function<void(PixmapItem&)> change;
    } rows[] = {
        {"no longer selectable", true,
         [](PixmapItem& item) { item.setFlag(QGraphicsItem::ItemIsSelectable, false); }},
        {"selectable again", false, [](PixmapItem& item) { item.setFlag(QGraphicsItem::ItemIsSelectable, true); }},
        {"another picture", true, [](PixmapItem& item) { item.setPixmap(solid({300, 200}, Qt::white)); }},
    };
    for (const auto& row : rows) {
        QGraphicsScene scene(0, 0, 400, 400);
        auto* item = new PixmapItem(solid({40, 30}, Qt::white));
        item->setFlag(QGraphicsItem::ItemIsSelectable, row.selectable);
        item->setPos(100, 100);
        scene.addItem(item);
        ASSERT_EQ(scene.items(scene.sceneRect()).size(), 1) << "the query builds the index";
        row.change(*item);
        scene.removeItem(item);
        const std::unique_ptr<PixmapItem> removed(item);
        EXPECT_TRUE(scene.items(scene.sceneRect()).isEmpty()) << row.name;
    }
}

}  // namespace
