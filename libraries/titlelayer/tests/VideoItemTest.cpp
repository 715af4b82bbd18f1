#include <titlelayer/VideoItem.h>

#include <sceneframes/StylingObject.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneHoverEvent>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>

namespace {

// Frames in plain yellow, highlighted ones in plain cyan.
class FrameStyling : public StylingObject {
public:
    QPen pen(StylingObject::Style, bool highlighted) const override {
        QPen pen(highlighted ? Qt::cyan : Qt::yellow);
        pen.setWidth(1);
        return pen;
    }
};

QPixmap frame(QSize pixels, QColor color, qreal ratio = 1.0) {
    QPixmap pixmap(pixels);
    pixmap.fill(color);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// A 100 by 60 scene with a video item at (20, 10).
struct VideoScene : testing::Test {
    QGraphicsScene scene{0, 0, 100, 60};
    FrameStyling styling;
    VideoItem* item = new VideoItem(QSizeF(40, 30), nullptr);

    void SetUp() override {
        item->setPos(20, 10);
        scene.addItem(item);
    }

    QImage render() {
        QImage image(100, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter);
        return image;
    }

    void hover(QPointF at, QEvent::Type type = QEvent::GraphicsSceneMouseMove) {
        QGraphicsSceneMouseEvent move(type);
        move.setScenePos(at);
        move.setScreenPos(at.toPoint());
        move.setButtons(Qt::NoButton);
        QApplication::sendEvent(&scene, &move);
    }

    void click(QPointF down, QPointF up, Qt::MouseButton button) {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(down);
        press.setButton(button);
        press.setButtons(button);
        QApplication::sendEvent(&scene, &press);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setScenePos(up);
        release.setButton(button);
        release.setButtons(Qt::NoButton);
        QApplication::sendEvent(&scene, &release);
    }
};

TEST_F(VideoScene, BeforeTheFirstFrameHasItsSizeAndPaintsNothing) {
    EXPECT_EQ(QRectF(0, 0, 40, 30), item->boundingRect());
    EXPECT_EQ(QSizeF(40, 30), item->sceneSize());
    EXPECT_TRUE(item->pixmap().isNull());
    const QImage image = render();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(QColor(Qt::white).rgba(), image.pixel(x, y)) << x << "," << y;
}

TEST_F(VideoScene, IsMovableSelectableFocusableAndHoverable) {
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemIsFocusable);
    EXPECT_TRUE(item->acceptHoverEvents());
}

TEST_F(VideoScene, ShowsTheFrameItIsGiven) {
    item->setPixmap(frame({30, 20}, Qt::red));
    QImage image = render();
    EXPECT_EQ(QColor(Qt::red).rgba(), image.pixel(20, 10));
    EXPECT_EQ(QColor(Qt::red).rgba(), image.pixel(49, 29));
    EXPECT_EQ(QColor(Qt::white).rgba(), image.pixel(50, 30));

    item->setPixmap(frame({30, 20}, Qt::blue));
    image = render();
    EXPECT_EQ(QColor(Qt::blue).rgba(), image.pixel(35, 20)) << "the newest frame replaces the last";
}

TEST_F(VideoScene, HoverOutlinesTheItemInTheHighlightedFrameStyle) {
    item->setStylingObject(&styling);
    item->setPixmap(frame({30, 20}, Qt::red));
    EXPECT_EQ(QColor(Qt::white).rgba(), render().pixel(19, 20)) << "not hovered: no frame";

    hover({35, 20});
    ASSERT_TRUE(item->isUnderMouse() || scene.itemAt(35, 20, {}) == item);
    const QImage hovered = render();
    EXPECT_EQ(QColor(Qt::cyan).rgba(), hovered.pixel(19, 20)) << "left edge outlined";
    EXPECT_EQ(QColor(Qt::cyan).rgba(), hovered.pixel(35, 9)) << "top edge outlined";
    EXPECT_EQ(QColor(Qt::red).rgba(), hovered.pixel(35, 20)) << "inside stays the frame";

    hover({90, 55});
    EXPECT_EQ(QColor(Qt::white).rgba(), render().pixel(19, 20)) << "outline gone after leaving";
}

TEST_F(VideoScene, NoHoverFrameWithoutStylingOrWhenSelected) {
    item->setPixmap(frame({30, 20}, Qt::red));
    hover({35, 20});
    EXPECT_EQ(QColor(Qt::white).rgba(), render().pixel(19, 20)) << "no styling object";

    auto styling = std::make_unique<FrameStyling>();
    item->setStylingObject(styling.get());
    item->setSelected(true);
    EXPECT_EQ(QColor(Qt::white).rgba(), render().pixel(19, 20)) << "selected";

    item->setSelected(false);
    EXPECT_EQ(QColor(Qt::cyan).rgba(), render().pixel(19, 20));
    styling.reset();
    EXPECT_EQ(QColor(Qt::white).rgba(), render().pixel(19, 20)) << "styling object destroyed";
}

struct BoundsCase {
    const char* name;
    QSize pixels;
    qreal ratio;
    bool selectable;
    QRectF bounds;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class VideoBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(VideoBounds, FollowTheFrameInLogicalPixels) {
    const BoundsCase& c = GetParam();
    VideoItem item(QSizeF(40, 30), nullptr);
    item.setFlag(QGraphicsItem::ItemIsSelectable, c.selectable);
    item.setPixmap(frame(c.pixels, Qt::red, c.ratio));
    EXPECT_EQ(c.bounds, item.boundingRect());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, VideoBounds,
    testing::Values(BoundsCase{"Plain", {200, 100}, 1.0, true, {-0.5, -0.5, 201, 101}},
                    BoundsCase{"HighDensity", {200, 100}, 2.0, true, {-0.5, -0.5, 101, 51}},
                    BoundsCase{"NotSelectable", {200, 100}, 2.0, false, {0, 0, 100, 50}},
                    BoundsCase{"HalvesRoundAway", {5, 3}, 2.0, false, {0, 0, 3, 2}},
                    BoundsCase{"BelowHalfRoundsDown", {7, 7}, 3.0, false, {0, 0, 2, 2}},
                    BoundsCase{"ZeroRatioTakenAsOne", {20, 10}, 0.0, false, {0, 0, 20, 10}},
                    BoundsCase{"NegativeRatioTakenAsOne", {20, 10}, -2.0, false, {0, 0, 20, 10}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

TEST(VideoItem, SetPixmapAnnouncesTheGeometryChangeAndKeepsACopy) {
    QGraphicsScene scene;
    auto* item = new VideoItem(QSizeF(40, 30), nullptr);
    scene.addItem(item);
    const QPixmap shown = frame({10, 10}, Qt::red);
    item->setPixmap(shown);
    EXPECT_EQ(shown.cacheKey(), item->pixmap().cacheKey());
    EXPECT_EQ(QRectF(-0.5, -0.5, 11, 11), scene.itemsBoundingRect());
}

// The scene's index drops an item only from where its present bounds lie:
// bounds that shrank without notice leave the item listed where it was.
TEST(VideoItem, TheSceneForgetsItAfterItsSelectableFlagChangedItsBounds) {
    for (const bool selectable : {true, false}) {
        QGraphicsScene scene(0, 0, 400, 400);
        auto* item = new VideoItem(QSizeF(40, 30), nullptr);
        item->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
        item->setPixmap(frame({100, 50}, Qt::red));
        item->setPos(200, 200);
        scene.addItem(item);
        ASSERT_EQ(scene.items(scene.sceneRect()).size(), 1) << "the query builds the index";
        item->setFlag(QGraphicsItem::ItemIsSelectable, !selectable);
        scene.removeItem(item);
        const std::unique_ptr<VideoItem> removed(item);
        EXPECT_TRUE(scene.items(scene.sceneRect()).isEmpty()) << "selectable at first: " << selectable;
    }
}

TEST(VideoItem, SetSizeScalesWhatItShowsOntoTheSize) {
    VideoItem item(QSizeF(40, 30), nullptr);
    item.setFlag(QGraphicsItem::ItemIsSelectable, false);
    item.setSize(QSizeF(80, 15));
    EXPECT_EQ(QRectF(0, 0, 80, 15), item.mapRectToScene(item.boundingRect()));

    // The bounding rectangle is the same, so a second call scales again.
    item.setSize(QSizeF(80, 15));
    EXPECT_EQ(QRectF(0, 0, 160, 7.5), item.mapRectToScene(item.boundingRect()));
}

TEST(VideoItem, SetSizeFollowsTheTransformAlreadyThere) {
    VideoItem item(QSizeF(40, 30), nullptr);
    item.setFlag(QGraphicsItem::ItemIsSelectable, false);
    item.setTransform(QTransform::fromTranslate(5, 5));
    item.setSize(QSizeF(20, 60));
    EXPECT_EQ(QTransform(0.5, 0, 0, 2, 5, 5), item.transform());
}

struct EmptyCase {
    const char* name;
    QSizeF size;
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class EmptyVideoItem : public testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyVideoItem, RefusesToBeScaled) {
    VideoItem item(GetParam().size, nullptr);
    item.setFlag(QGraphicsItem::ItemIsSelectable, false);
    const QTransform before = item.transform();
    EXPECT_THROW(item.setSize(QSizeF(80, 15)), std::invalid_argument);
    EXPECT_EQ(before, item.transform());
}

INSTANTIATE_TEST_SUITE_P(Sizes, EmptyVideoItem,
                         testing::Values(EmptyCase{"ZeroWidth", {0, 30}}, EmptyCase{"ZeroHeight", {40, 0}},
                                         EmptyCase{"Negative", {-40, 30}}),
                         [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

TEST(VideoItem, SetHighlightIsStored) {
    VideoItem item(QSizeF(40, 30), nullptr);
    EXPECT_FALSE(item.isHighlighted());
    item.setHighlight(true);
    EXPECT_TRUE(item.isHighlighted());
}

struct DragCase {
    const char* name;
    QPointF down;
    QPointF up;
    Qt::MouseButton button;
    bool movable;
    bool moved;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class VideoDrag : public VideoScene, public testing::WithParamInterface<DragCase> {};

TEST_P(VideoDrag, ReportsAMoveOnlyForALeftButtonDragOfAMovableItem) {
    const DragCase& c = GetParam();
    item->setFlag(QGraphicsItem::ItemIsMovable, c.movable);
    QSignalSpy moved(item, &VideoItem::itemMoved);
    click(c.down, c.up, c.button);
    EXPECT_EQ(c.moved ? 1 : 0, moved.count());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, VideoDrag,
    testing::Values(DragCase{"LeftDrag", {30, 20}, {40, 25}, Qt::LeftButton, true, true},
                    DragCase{"LeftTinyDrag", {30, 20}, {30, 20.001}, Qt::LeftButton, true, true},
                    DragCase{"LeftClickInPlace", {30, 20}, {30, 20}, Qt::LeftButton, true, false},
                    DragCase{"RightDrag", {30, 20}, {40, 25}, Qt::RightButton, true, false},
                    DragCase{"NotMovable", {30, 20}, {40, 25}, Qt::LeftButton, false, false}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
