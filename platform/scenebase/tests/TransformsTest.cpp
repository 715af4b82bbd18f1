#include <scenebase/Transforms.h>

#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string describe(const QTransform& t) {
    return "[" + std::to_string(t.m11()) + " " + std::to_string(t.m12()) + " " + std::to_string(t.m21()) + " " +
           std::to_string(t.m22()) + " " + std::to_string(t.dx()) + " " + std::to_string(t.dy()) + "]";
}

::testing::AssertionResult near(const QTransform& expected, const QTransform& actual, double eps = 1e-9) {
    const double a[] = {expected.m11(), expected.m12(), expected.m13(), expected.m21(), expected.m22(),
                        expected.m23(), expected.m31(), expected.m32(), expected.m33()};
    const double b[] = {actual.m11(), actual.m12(), actual.m13(), actual.m21(), actual.m22(),
                        actual.m23(), actual.m31(), actual.m32(), actual.m33()};
    for (int i = 0; i < 9; ++i)
        if (std::abs(a[i] - b[i]) > eps)
            return ::testing::AssertionFailure() << "expected " << describe(expected) << ", got " << describe(actual);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult near(const QPointF& expected, const QPointF& actual, double eps = 1e-9) {
    if (std::abs(expected.x() - actual.x()) > eps || std::abs(expected.y() - actual.y()) > eps)
        return ::testing::AssertionFailure() << "expected (" << expected.x() << ", " << expected.y() << "), got ("
                                             << actual.x() << ", " << actual.y() << ")";
    return ::testing::AssertionSuccess();
}

QTransform rotationAbout(const QPointF& c, double degrees) {
    return QTransform::fromTranslate(-c.x(), -c.y()) * QTransform().rotate(degrees) *
           QTransform::fromTranslate(c.x(), c.y());
}

struct Placement {
    const char* name;
    QTransform uniform;
};

const Placement kPlacements[] = {
    {"identity", QTransform()},
    {"half size in a corner", QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(0.5, 0.5)},
    {"uneven scale and shift", QTransform::fromScale(0.3, 0.7) * QTransform::fromTranslate(0.1, 0.2)},
    {"turned and scaled", QTransform::fromScale(0.4, 0.4) * QTransform().rotate(25) * QTransform::fromTranslate(0.3, 0.1)},
    {"grown past the frame", QTransform::fromScale(1.8, 1.2) * QTransform::fromTranslate(-0.4, -0.1)},
};

TEST(UniformTransforms, UnitSquareCornersLandOnTheRectangle) {
    const QRectF rect(10, 20, 200, 100);
    const QTransform placed = FromUniform(rect, QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(0.5, 0.5));
    // The whole rectangle goes to its bottom-right quarter.
    EXPECT_TRUE(near(QPointF(110, 70), placed.map(rect.topLeft())));
    EXPECT_TRUE(near(QPointF(210, 120), placed.map(rect.bottomRight())));
    EXPECT_TRUE(near(QTransform(), FromUniform(rect, QTransform())));
    EXPECT_TRUE(near(QTransform::fromTranslate(100, 0), FromUniform(rect, QTransform::fromTranslate(0.5, 0))));
}

TEST(UniformTransforms, ToUniformUndoesFromUniform) {
    const QRectF rects[] = {QRectF(0, 0, 1280, 720), QRectF(-40, 15, 333, 77)};
    for (const QRectF& rect : rects)
        for (const Placement& p : kPlacements)
            EXPECT_TRUE(near(p.uniform, ToUniform(rect, FromUniform(rect, p.uniform)))) << p.name;
}

TEST(UniformTransforms, ToUniformIsTheSameForTheMappedRectangle) {
    const QRectF rect(0, 0, 640, 360);
    const QTransform upright = QTransform::fromScale(0.5, 0.25) * QTransform::fromTranslate(100, 30);
    EXPECT_TRUE(near(ToUniform(rect, upright), ToUniform(upright.mapRect(rect), upright)));
}

TEST(UniformTransforms, EmptyRectangleGivesIdentity) {
    const QTransform t = QTransform::fromScale(2, 2);
    EXPECT_TRUE(FromUniform(QRectF(0, 0, 0, 10), t).isIdentity());
    EXPECT_TRUE(ToUniform(QRectF(0, 0, 10, 0), t).isIdentity());
}

// The picture-in-picture tool: placement into the item's transform with the
// scene rectangle, read back from the item's content and scene transform.
TEST(UniformTransforms, PictureInPictureRoundTrip) {
    QGraphicsScene scene;
    scene.setSceneRect(0, 0, 800, 450);
    for (const Placement& p : kPlacements) {
        auto* item = new QGraphicsRectItem(QRectF(0, 0, 800, 450));
        scene.addItem(item);
        item->setTransformOriginPoint(item->rect().center());
        item->setTransform(FromUniform(scene.sceneRect(), p.uniform));
        EXPECT_TRUE(near(p.uniform, ToUniform(item->rect(), item->sceneTransform()))) << p.name;
        delete item;
    }
}

// The crop tool: the crop rectangle placed from the unrotated, inverted crop
// over the picture; the picture turned about its centre; read back from the
// rectangle's scene rectangle and the picture's rotation.
TEST(UniformTransforms, CropRoundTrip) {
    const QTransform crops[] = {
        QTransform(),
        QTransform::fromTranslate(-0.25, -0.1) * QTransform::fromScale(2.0, 1.25),
        QTransform::fromTranslate(-0.1, -0.2) * QTransform::fromScale(1.5, 1.5) * QTransform().rotate(30),
        QTransform::fromTranslate(-0.3, 0.0) * QTransform::fromScale(1.6, 1.0) * QTransform().rotate(-15),
    };
    QGraphicsScene scene;
    const QRectF picture(0, 0, 640, 360);
    for (const QTransform& crop : crops) {
        auto* image = new QGraphicsRectItem(picture);
        auto* frame = new QGraphicsRectItem(picture);
        scene.addItem(image);
        scene.addItem(frame);
        const double angle = ExtractRotation(crop);
        frame->setTransform(FromUniform(picture, SetRotation(crop, 0).inverted()));
        image->setTransform(rotationAbout(picture.center(), angle));

        const QTransform s = frame->sceneTransform();
        const QTransform u = ToUniform(s.mapRect(frame->rect()), s.inverted());
        EXPECT_TRUE(near(crop, SetRotation(u, ExtractRotation(image->sceneTransform())))) << describe(crop);
        delete image;
        delete frame;
    }
}

TEST(UniformTransforms, CropFrameCoversTheCroppedPart) {
    // A crop that keeps the middle half of the width maps the picture's
    // rectangle onto that half.
    const QRectF picture(0, 0, 640, 360);
    const QTransform crop = QTransform::fromTranslate(-0.25, 0) * QTransform::fromScale(2.0, 1.0);
    const QRectF frame = FromUniform(picture, crop.inverted()).mapRect(picture);
    EXPECT_TRUE(near(QPointF(160, 0), frame.topLeft()));
    EXPECT_TRUE(near(QPointF(480, 360), frame.bottomRight()));
}

struct RotationCase {
    const char* name;
    QTransform transform;
    double degrees;
};

TEST(Rotation, ExtractRotationReadsTheTurn) {
    const RotationCase cases[] = {
        {"none", QTransform(), 0.0},
        {"30", QTransform().rotate(30), 30.0},
        {"scaled then -45", QTransform::fromScale(2, 3) * QTransform().rotate(-45), -45.0},
        {"turned then moved", QTransform().rotate(120) * QTransform::fromTranslate(50, -8), 120.0},
        {"half turn", QTransform().rotate(180), 180.0},
        {"270 reads as -90", QTransform().rotate(270), -90.0},
    };
    for (const RotationCase& c : cases)
        EXPECT_NEAR(c.degrees, ExtractRotation(c.transform), 1e-9) << c.name;
}

TEST(Rotation, SetRotationReplacesOnlyTheTurn) {
    const QTransform scale = QTransform::fromScale(2, 3);
    const QTransform move = QTransform::fromTranslate(5, 7);
    const QTransform t = scale * QTransform().rotate(10) * move;
    EXPECT_TRUE(near(scale * QTransform().rotate(70) * move, SetRotation(t, 70)));
    EXPECT_TRUE(near(scale * move, SetRotation(t, 0)));
    EXPECT_NEAR(-35.0, ExtractRotation(SetRotation(t, -35)), 1e-9);
    EXPECT_TRUE(near(t, SetRotation(SetRotation(t, 0), ExtractRotation(t))));
}

TEST(Scale, ExtractScaleIgnoresRotationAndTranslation) {
    const QSizeF s = ExtractScale(QTransform::fromScale(2, 3) * QTransform().rotate(33) * QTransform::fromTranslate(9, 9));
    EXPECT_NEAR(2.0, s.width(), 1e-9);
    EXPECT_NEAR(3.0, s.height(), 1e-9);
}

// The clip size rule of the editing sessions: a crop keeping 40% of the width
// and 75% of the height, turned by 20 degrees, gives those fractions.
TEST(Scale, CroppedPartOfAFrame) {
    const QTransform crop = QTransform::fromTranslate(-0.3, -0.125) * QTransform::fromScale(2.5, 1.0 / 0.75) *
                            QTransform().rotate(20);
    const QSizeF s = ExtractScale(FromUniform(QRectF(0, 0, 1920, 1080), SetRotation(crop, 0).inverted()));
    EXPECT_NEAR(0.4, s.width(), 1e-9);
    EXPECT_NEAR(0.75, s.height(), 1e-9);
}

TEST(Rescale, MapsTheReferenceFrameOntoTheTarget) {
    const QTransform r = RescaleTransform(QSizeF(1280, 720), QSizeF(1920, 1080));
    EXPECT_TRUE(near(QPointF(1920, 1080), r.map(QPointF(1280, 720))));
    EXPECT_TRUE(near(QPointF(960, 540), r.map(QPointF(640, 360))));
    EXPECT_TRUE(near(QPointF(640, 360), r.inverted().map(QPointF(960, 540))));
    EXPECT_TRUE(RescaleTransform(QSizeF(1280, 720), QSizeF(1280, 720)).isIdentity());
    const QTransform uneven = RescaleTransform(QSizeF(1280, 720), QSizeF(640, 480));
    EXPECT_TRUE(near(QPointF(640, 480), uneven.map(QPointF(1280, 720))));
}

TEST(Rescale, SizeWithoutAreaGivesIdentity) {
    EXPECT_TRUE(RescaleTransform(QSizeF(1280, 720), QSizeF(-1, -1)).isIdentity());
    EXPECT_TRUE(RescaleTransform(QSizeF(0, 0), QSizeF(1920, 1080)).isIdentity());
}

}  // namespace
