#include "TitleSceneSupport.h"

#include <logic/Overlay/EnvelopeOpacityAnimation.h>
#include <logic/Overlay/EnvelopeTransformationTransform.h>
#include <logic/Overlay/TitleHelper.h>

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Transformation/Object.h>

#include <QtGui/QMatrix4x4>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsTransform>

#include <gtest/gtest.h>

namespace {

using TitleTest::TitleScene;
using TitleTest::textElement;

Animation::KeyValue<Transformation::Object> key(double step, double shiftX, int opacity) {
    Animation::KeyValue<Transformation::Object> k;
    k.step = step;
    k.value.matrix.m31 = shiftX;  // in scene widths
    k.value.opacity = opacity;
    return k;
}

// The leftmost light column of a frame; -1 when nothing is drawn.
int leftEdge(const QImage& image) {
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) > 100)
                return x;
    return -1;
}

// A clip over [1000, 5000] on the scene clock showing the first 4000 ms of
// its source: the envelope's step 0 falls on 1000 and step 1 on 5000.
class EnvelopeAnimation : public testing::Test {
protected:
    void SetUp() override {
        title.showTime(0);
        item = TitleHelper::addTimedItem(textElement("Envelope", 100, 100), title.timing(1000, 5000), &title.scene);
        ASSERT_NE(item, nullptr);
        envelope.addKeyValue(key(0.0, 0.0, 100));
        envelope.addKeyValue(key(1.0, 0.25, 50));
    }

    void follow(const Envelope::Transformation* keys) {
        auto* transform = new EnvelopeTransformationTransform(&title.clock, 1000, 5000, 0, 4000,
                                                              title.scene.sceneRect(), &title.scene);
        transform->setEnvelope(keys);
        item->setTransformations({transform});
        auto* opacity = new EnvelopeOpacityAnimation(item);
        opacity->setEnvelope(keys);
        opacity->setTimings(1000, 5000, 0, 4000);
        TitleHelper::addTimingWrapper(item, opacity, title.timing(1000, 5000));
    }

    int leftAt(int ms) {
        title.showTime(ms);
        return leftEdge(title.render());
    }

    TitleScene title;
    QGraphicsObject* item = nullptr;
    Envelope::Transformation envelope;
};

TEST_F(EnvelopeAnimation, MovesAndFadesTheItemAtItsKeyframes) {
    follow(&envelope);
    const int start = leftAt(1000);
    EXPECT_DOUBLE_EQ(item->opacity(), 1.0);
    // The title's window ends at 5000: its last frame shows the last key.
    const int end = leftAt(4999);
    EXPECT_NEAR(item->opacity(), 0.5, 1e-3);
    ASSERT_GE(start, 0);
    EXPECT_NEAR(end - start, 0.25 * 1280, 2);
    EXPECT_NEAR(leftAt(3000) - start, 0.125 * 1280, 2);
}

TEST_F(EnvelopeAnimation, LeavesTheItemWhereItIsWithoutKeys) {
    const int unmoved = leftAt(3000);
    follow(nullptr);
    EXPECT_EQ(leftAt(3000), unmoved);
    EXPECT_DOUBLE_EQ(item->opacity(), 1.0);
}

TEST_F(EnvelopeAnimation, ChangesNothingOutsideTheClip) {
    follow(&envelope);
    QGraphicsTransform* transform = item->transformations().first();
    for (int ms : {999, 5001}) {
        title.showTime(ms);
        QMatrix4x4 matrix;
        transform->applyTo(&matrix);
        EXPECT_TRUE(matrix.isIdentity()) << "at " << ms << " ms";
    }
}

}  // namespace
