#include <scenebase/GraphicsEffectClip.h>
#include <scenebase/GraphicsEffectClipPathRotated.h>
#include <scenebase/GraphicsEffectGradientNoise.h>

#include <QtCore/QPropertyAnimation>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

namespace {

const QRgb kRed = QColor(Qt::red).rgba();

// A scene with one opaque red rectangle item, rendered 1:1 to an image.
struct RedScene {
    QGraphicsScene scene;
    QGraphicsRectItem* item;

    explicit RedScene(const QSizeF& size) {
        scene.setSceneRect(QRectF(QPointF(0, 0), size));
        item = scene.addRect(QRectF(QPointF(0, 0), size), Qt::NoPen, Qt::red);
    }

    QImage render() {
        QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
        return image;
    }
};

TEST(GraphicsEffectClip, DrawsOnlyTheClipRectangle) {
    RedScene s(QSizeF(100, 50));
    s.item->setGraphicsEffect(new GraphicsEffectClip(QRectF(20, 0, 30, 50)));
    const QImage image = s.render();
    EXPECT_EQ(0u, image.pixel(10, 25));
    EXPECT_EQ(kRed, image.pixel(21, 25));
    EXPECT_EQ(kRed, image.pixel(48, 25));
    EXPECT_EQ(0u, image.pixel(60, 25));
}

TEST(GraphicsEffectClip, ClipIsInItemCoordinates) {
    RedScene s(QSizeF(100, 50));
    s.item->setRect(0, 0, 60, 50);
    s.item->setPos(30, 0);
    s.item->setGraphicsEffect(new GraphicsEffectClip(QRectF(0, 0, 20, 50)));
    const QImage image = s.render();
    EXPECT_EQ(0u, image.pixel(20, 25));
    EXPECT_EQ(kRed, image.pixel(35, 25));
    EXPECT_EQ(0u, image.pixel(55, 25));
}

TEST(GraphicsEffectClip, EmptyRectangleHidesTheItem) {
    RedScene s(QSizeF(40, 40));
    auto* clip = new GraphicsEffectClip(QRectF(20, 0, 0, 40));
    s.item->setGraphicsEffect(clip);
    const QImage hidden = s.render();
    for (int x = 0; x < 40; x += 5)
        EXPECT_EQ(0u, hidden.pixel(x, 20)) << x;
    clip->setClipRect(QRectF(0, 0, 40, 40));
    EXPECT_EQ(kRed, s.render().pixel(5, 20));
}

TEST(GraphicsEffectClip, ClipRectIsAnimatable) {
    GraphicsEffectClip clip(QRectF(50, 0, 0, 100));
    int changes = 0;
    QObject::connect(&clip, &GraphicsEffectClip::clipRectChanged, [&] { ++changes; });
    QPropertyAnimation animation(&clip, "clipRect");
    animation.setStartValue(QRectF(50, 0, 0, 100));
    animation.setEndValue(QRectF(0, 0, 100, 100));
    animation.setDuration(1000);
    animation.start();
    animation.pause();
    animation.setCurrentTime(500);
    EXPECT_EQ(QRectF(25, 0, 50, 100), clip.clipRect());
    animation.setCurrentTime(1000);
    EXPECT_EQ(QRectF(0, 0, 100, 100), clip.property("clipRect").toRectF());
    EXPECT_GE(changes, 2);
}

TEST(GraphicsEffectClipPathRotated, RevealsThePathTurnedAboutTheCentre) {
    RedScene s(QSizeF(200, 200));
    QPainterPath leftHalf;
    leftHalf.addRect(0, 0, 100, 200);
    auto* effect = new GraphicsEffectClipPathRotated(0.0, leftHalf, QPointF(100, 100), QTransform());
    s.item->setGraphicsEffect(effect);
    QImage image = s.render();
    EXPECT_EQ(kRed, image.pixel(50, 100));
    EXPECT_EQ(0u, image.pixel(150, 100));

    effect->setProperty("angle", 180.0);
    EXPECT_DOUBLE_EQ(180.0, effect->angle());
    image = s.render();
    EXPECT_EQ(0u, image.pixel(50, 100));
    EXPECT_EQ(kRed, image.pixel(150, 100));

    // A quarter turn puts the half at the top.
    effect->setAngle(90.0);
    image = s.render();
    EXPECT_EQ(kRed, image.pixel(100, 50));
    EXPECT_EQ(0u, image.pixel(100, 150));
}

TEST(GraphicsEffectClipPathRotated, PathIsMappedIntoTheItem) {
    RedScene s(QSizeF(200, 200));
    QPainterPath strip;
    strip.addRect(0, 0, 100, 200);
    s.item->setGraphicsEffect(
        new GraphicsEffectClipPathRotated(0.0, strip, QPointF(0, 0), QTransform::fromTranslate(50, 0)));
    const QImage image = s.render();
    EXPECT_EQ(0u, image.pixel(20, 100));
    EXPECT_EQ(kRed, image.pixel(120, 100));
    EXPECT_EQ(0u, image.pixel(170, 100));
}

int alphaSum(const QImage& image, int row) {
    int sum = 0;
    for (int x = 0; x < image.width(); ++x)
        sum += qAlpha(image.pixel(x, row));
    return sum;
}

TEST(GraphicsEffectGradientNoise, GrainGrowsTowardsTheBottomAndRepeats) {
    RedScene s(QSizeF(100, 100));
    auto* effect = new GraphicsEffectGradientNoise();
    effect->setStrength(1.0);
    s.item->setGraphicsEffect(effect);
    const QImage first = s.render();
    EXPECT_EQ(255 * 100, alphaSum(first, 0)) << "no grain at the top";
    const int bottom = alphaSum(first, 99);
    EXPECT_LT(bottom, 255 * 100 * 3 / 4);
    EXPECT_GT(bottom, 0);
    EXPECT_LT(alphaSum(first, 99), alphaSum(first, 50));
    EXPECT_EQ(first, s.render());
}

TEST(GraphicsEffectGradientNoise, ZeroStrengthLeavesTheItem) {
    RedScene s(QSizeF(50, 50));
    auto* effect = new GraphicsEffectGradientNoise();
    effect->setStrength(0.0);
    s.item->setGraphicsEffect(effect);
    const QImage image = s.render();
    EXPECT_EQ(255 * 50, alphaSum(image, 49));
    EXPECT_EQ(kRed, image.pixel(25, 49));
}

}  // namespace
