#include <titlelayer/PropertyAnimationControlled.h>

#include <QtCore/QPointF>
#include <QtWidgets/QGraphicsRectItem>

#include <gtest/gtest.h>

namespace {

// A graphics object whose opacity and position start away from Qt's defaults.
class Target : public QGraphicsObject {
public:
    Target() {
        setOpacity(0.8);
        setPos(5, 7);
    }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

TEST(PropertyAnimationControlled, RemembersAndRestoresTheValueFromConstruction) {
    Target target;
    PropertyAnimationControlled animation(&target, "pos", nullptr);
    EXPECT_EQ(QVariant(QPointF(5, 7)), animation.defaultValue());
    target.setPos(50, 70);
    animation.restoreTargetDefaultValue();
    EXPECT_EQ(QPointF(5, 7), target.pos());
}

TEST(PropertyAnimationControlled, WritesWhilePaused) {
    Target target;
    PropertyAnimationControlled animation(&target, "opacity", nullptr);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(1000);
    animation.start();
    animation.pause();
    animation.setCurrentTime(250);
    EXPECT_DOUBLE_EQ(0.25, target.opacity());
}

TEST(PropertyAnimationControlled, NeverWritesWhenRunOrStoppedByQt) {
    Target target;
    PropertyAnimationControlled animation(&target, "opacity", nullptr);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(1000);

    animation.setCurrentTime(500);
    EXPECT_DOUBLE_EQ(0.8, target.opacity()) << "stopped";
    animation.start();
    animation.setCurrentTime(600);
    EXPECT_DOUBLE_EQ(0.8, target.opacity()) << "running";
    animation.setCurrentTime(1000);
    EXPECT_EQ(QAbstractAnimation::Stopped, animation.state());
    EXPECT_DOUBLE_EQ(0.8, target.opacity()) << "finished";
}

// Positioned as the wrapper does: started, paused at once, then moved.
void position(PropertyAnimationControlled& animation, int time) {
    if (animation.state() == QAbstractAnimation::Stopped) {
        animation.start();
        animation.pause();
    }
    animation.setCurrentTime(time);
}

TEST(PropertyAnimationControlled, WithoutAStartValueStartsFromTheValueAtConstruction) {
    Target target;
    PropertyAnimationControlled animation(&target, "opacity", nullptr);
    animation.setEndValue(0.0);
    animation.setDuration(1000);
    target.setOpacity(0.2);

    position(animation, 500);
    EXPECT_DOUBLE_EQ(0.4, target.opacity()) << "from 0.8, not from 0.2";

    position(animation, 1000);
    EXPECT_EQ(QAbstractAnimation::Stopped, animation.state()) << "Qt finishes it at its end";
    position(animation, 500);
    EXPECT_DOUBLE_EQ(0.4, target.opacity()) << "a restart does not start from the end value";
}

TEST(PropertyAnimationControlled, AGivenStartValueIsKept) {
    Target target;
    PropertyAnimationControlled animation(&target, "opacity", nullptr);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(1000);
    position(animation, 250);
    EXPECT_DOUBLE_EQ(0.25, target.opacity());
}

TEST(PropertyAnimationControlled, RestoreWithoutTargetDoesNothing) {
    PropertyAnimationControlled animation(nullptr, "opacity", nullptr);
    EXPECT_FALSE(animation.defaultValue().isValid());
    animation.restoreTargetDefaultValue();
}

TEST(PropertyAnimationControlled, RestoreAfterTheTargetIsGoneDoesNothing) {
    auto* target = new Target;
    PropertyAnimationControlled animation(target, "opacity", nullptr);
    delete target;
    animation.restoreTargetDefaultValue();
    EXPECT_EQ(nullptr, animation.targetObject());
}

}  // namespace
